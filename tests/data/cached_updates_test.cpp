// The cached-update log: what it hands to the writer, retry, commit and cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/memtable.h"

using namespace korva::data;

namespace {

// Rows as "CODIGO:NOME" in order.
std::vector<std::string> Rows(DataSet& t) {
    std::vector<std::string> out;
    for (t.First(); !t.Eof(); t.Next())
        out.push_back(t.FieldByName("CODIGO").AsString() + ":" + t.FieldByName("NOME").AsString());
    return out;
}

struct CachedTable : MemTable {
    CachedTable() {
        FieldDefs().Add("CODIGO", FieldType::Int32);
        FieldDefs().Add("NOME", FieldType::String, 20);
        CreateDataSet();
        for (auto [c, n] : {std::pair{1, "um"}, {2, "dois"}, {3, "tres"}}) {
            Append();
            FieldByName("CODIGO").SetAsInteger(c);
            FieldByName("NOME").SetAsString(n);
            Post();
        }
        SetCachedUpdates(true);
    }
    void Rename(int recNo, const char* name) {
        SetRecNo(recNo);
        Edit();
        FieldByName("NOME").SetAsString(name);
        Post();
    }
};

// Writes changes as text and fails on the call numbered failAt (1-based).
struct Writer : UpdateWriter {
    std::vector<std::string> written;
    int calls = 0;
    int failAt = 0;
    void WriteUpdate(DataSet&, const UpdateRecord& u) override {
        if (++calls == failAt) throw korva::DatabaseError("ORA-02291: integrity constraint violated");
        const char* kind = u.Kind == UpdateKind::Insert ? "I" : u.Kind == UpdateKind::Modify ? "M" : "D";
        written.push_back(std::string(kind) + " " + u.OldValues[1].AsString() + ">" + u.NewValues[1].AsString());
    }
};

TEST(CachedUpdates, LogHoldsEachRowsNetChangeInOrder) {
    CachedTable t;
    EXPECT_FALSE(t.UpdatesPending());
    t.Rename(2, "DOIS");
    t.Rename(2, "Dois");  // a second change keeps the first original
    EXPECT_EQ(t.UpdateStatus(), UpdateKind::Modify);
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(4);
    t.FieldByName("NOME").SetAsString("quatro");
    t.Post();
    t.Edit();  // back in edit, the record is still a new one
    EXPECT_EQ(t.UpdateStatus(), UpdateKind::Insert);
    t.Cancel();
    t.Append();
    EXPECT_EQ(t.UpdateStatus(), std::nullopt);  // being inserted: in no log yet
    t.FieldByName("CODIGO").SetAsInteger(5);
    t.Post();
    t.Delete();  // inserted and deleted: nothing to write
    t.SetRecNo(1);
    t.Delete();
    EXPECT_TRUE(t.UpdatesPending());
    EXPECT_EQ(t.FieldByName("NOME").OldValue(), Variant("dois"));

    Writer w;
    t.ApplyUpdates(w);
    EXPECT_EQ(w.written, (std::vector<std::string>{"M dois>Dois", "I >quatro", "D um>"}));
    t.CommitUpdates();
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(t.UpdateStatus(), std::nullopt);
    EXPECT_EQ(Rows(t), (std::vector<std::string>{"2:Dois", "3:tres", "4:quatro"}));
}

TEST(CachedUpdates, RetryAfterAFailedApplyWritesEverythingAgain) {
    CachedTable t;
    t.Rename(1, "UM");
    t.Rename(3, "TRES");
    Writer w;
    w.failAt = 2;
    EXPECT_THROW(t.ApplyUpdates(w), korva::DatabaseError);
    EXPECT_TRUE(t.UpdatesPending());
    // The caller rolls back; the retry hands over every change from the start.
    w.written.clear();
    w.failAt = 0;
    t.ApplyUpdates(w);
    EXPECT_EQ(w.written, (std::vector<std::string>{"M um>UM", "M tres>TRES"}));
    t.CommitUpdates();
    EXPECT_FALSE(t.UpdatesPending());
}

TEST(CachedUpdates, ApplyPostsTheRecordBeingEdited) {
    CachedTable t;
    t.SetRecNo(1);
    t.Edit();
    t.FieldByName("NOME").SetAsString("x");
    Writer w;
    t.ApplyUpdates(w);
    EXPECT_EQ(t.State(), DataSetState::Browse);
    EXPECT_EQ(w.written, (std::vector<std::string>{"M um>x"}));
}

TEST(CachedUpdates, CancelUpdatesRestoresTheRowsAsTheyWere) {
    CachedTable t;
    const auto before = Rows(t);
    t.Rename(2, "mudado");
    t.SetRecNo(1);
    t.Delete();
    t.Rename(2, "tambem");  // the row that was third
    t.SetRecNo(1);
    t.Insert();
    t.FieldByName("CODIGO").SetAsInteger(9);
    t.Post();
    t.SetRecNo(2);
    t.Delete();  // the modified row, now deleted
    t.Edit();
    t.FieldByName("NOME").SetAsString("pendente");

    t.CancelUpdates();
    EXPECT_EQ(t.State(), DataSetState::Browse);
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(Rows(t), before);
    EXPECT_EQ(t.FieldByName("NOME").OldValue(), Variant("tres"));

    // The log starts afresh after a cancel.
    t.Rename(1, "novo");
    Writer w;
    t.ApplyUpdates(w);
    EXPECT_EQ(w.written, (std::vector<std::string>{"M um>novo"}));
}

TEST(CachedUpdates, CannotBeSwitchedOffWithChangesPending) {
    CachedTable t;
    t.Rename(1, "x");
    EXPECT_THROW(t.SetCachedUpdates(false), DataSetError);
    t.CancelUpdates();
    t.SetCachedUpdates(false);
    EXPECT_FALSE(t.CachedUpdates());
}

}  // namespace
