// States, navigation, editing and events of a dataset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/memtable.h"

using namespace korva::data;
using Names = std::vector<std::string>;

namespace {

// The name "T" shows up in the dataset's error messages; rows numbered 1 to rows are added with a
// null NOME, and the cursor is left on the first row.
struct Table : MemTable {
    explicit Table(int rows = 0) {
        SetName("T");
        FieldDefs().Add("CODIGO", FieldType::Int32);
        FieldDefs().Add("NOME", FieldType::String, 20);
        CreateDataSet();
        for (int i = 1; i <= rows; ++i) Add(i);
        First();
    }
    // Only CODIGO is set, so NOME stays null.
    void Add(int codigo) {
        Append();
        FieldByName("CODIGO").SetAsInteger(codigo);
        Post();
    }
    int Code() { return static_cast<int>(FieldByName("CODIGO").AsInteger()); }
    // Walks the rows from First and leaves the cursor at Eof.
    std::vector<int> Codes() {
        std::vector<int> out;
        for (First(); !Eof(); Next()) out.push_back(Code());
        return out;
    }
};

// Every event of a dataset, by name, in the order run.
struct EventLog {
    Names seen;
    // Replaces every handler the dataset already has; each handler records its own name.
    void Attach(DataSet& ds) {
        auto on = [this](const char* name) { return [this, name](DataSet&) { seen.push_back(name); }; };
        ds.BeforeOpen = on("BeforeOpen");
        ds.AfterOpen = on("AfterOpen");
        ds.BeforeClose = on("BeforeClose");
        ds.AfterClose = on("AfterClose");
        ds.BeforeInsert = on("BeforeInsert");
        ds.AfterInsert = on("AfterInsert");
        ds.OnNewRecord = on("OnNewRecord");
        ds.BeforeEdit = on("BeforeEdit");
        ds.AfterEdit = on("AfterEdit");
        ds.BeforePost = on("BeforePost");
        ds.AfterPost = on("AfterPost");
        ds.BeforeCancel = on("BeforeCancel");
        ds.AfterCancel = on("AfterCancel");
        ds.BeforeDelete = on("BeforeDelete");
        ds.AfterDelete = on("AfterDelete");
        ds.BeforeScroll = on("BeforeScroll");
        ds.AfterScroll = on("AfterScroll");
    }
    // Returns the events seen so far and clears the list, so each check sees only the events since
    // the previous Take.
    Names Take() { return std::exchange(seen, {}); }
};

// Append runs the scroll pair around OnNewRecord; cancelling an appended record runs only the
// cancel pair; Delete runs the scroll pair around its own; Open runs AfterScroll without a
// BeforeScroll.
TEST(DataSetEvents, RunInTheExpectedOrder) {
    Table t(2);
    EventLog log;
    log.Attach(t);

    t.Append();
    EXPECT_EQ(log.Take(), (Names{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));
    t.FieldByName("CODIGO").SetAsInteger(3);
    t.Post();
    EXPECT_EQ(log.Take(), (Names{"BeforePost", "AfterPost"}));
    t.Edit();
    EXPECT_EQ(log.Take(), (Names{"BeforeEdit", "AfterEdit"}));
    t.Cancel();
    EXPECT_EQ(log.Take(), (Names{"BeforeCancel", "AfterCancel"}));
    t.Append();
    // Discards the append events, which the first check has already covered.
    log.Take();
    t.Cancel();
    EXPECT_EQ(log.Take(), (Names{"BeforeCancel", "AfterCancel"}));
    // After the cancel, the cursor is back on a stored row, and that row is the one deleted.
    t.Delete();
    EXPECT_EQ(log.Take(), (Names{"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    t.Close();
    EXPECT_EQ(log.Take(), (Names{"BeforeClose", "AfterClose"}));
    t.Open();
    EXPECT_EQ(log.Take(), (Names{"BeforeOpen", "AfterOpen", "AfterScroll"}));
}

// Moving the cursor while editing posts the change first, so the post events come before the
// scroll events and the new name is kept.
TEST(DataSetEvents, MovingAwayPostsAModifiedRecord) {
    Table t(1);
    EventLog log;
    log.Attach(t);
    t.Edit();
    t.FieldByName("NOME").SetAsString("novo");
    log.Take();
    t.First();
    EXPECT_EQ(log.Take(), (Names{"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}));
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "novo");

    // Defaults of OnNewRecord alone do not post a record.
    t.OnNewRecord = [](DataSet& ds) { ds.FieldByName("NOME").SetAsString("padrão"); };
    // Values set only by OnNewRecord leave Modified false, so leaving the record drops it and
    // RecordCount stays 1.
    t.Append();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "padrão");
    EXPECT_FALSE(t.Modified());
    t.First();
    EXPECT_EQ(t.RecordCount(), 1);
}

// An exception thrown from BeforePost stops the post and leaves the record in edit state; Cancel
// then brings back the stored null name, which reads as "".
TEST(DataSetEvents, AnEventMayAbortTheOperation) {
    Table t(1);
    t.BeforePost = [](DataSet&) { throw korva::Abort(); };
    t.Edit();
    t.FieldByName("NOME").SetAsString("x");
    EXPECT_THROW(t.Post(), korva::Abort);
    EXPECT_EQ(t.State(), DataSetState::Edit);
    t.Cancel();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "");
}

// An appended record takes RecNo count+1, 4 here, and Cancel puts the cursor back on the row it
// was on before. In an empty table the cursor returns to RecNo 0, with both Eof and Bof true.
TEST(DataSetEditing, CancelOfAnAppendedRowLeavesNoRow) {
    Table t(3);
    t.SetRecNo(2);
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(99);
    EXPECT_EQ(t.RecNo(), 4);
    t.Cancel();
    EXPECT_EQ(t.State(), DataSetState::Browse);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.RecNo(), 2);  // back where it was
    EXPECT_EQ(t.Codes(), (std::vector<int>{1, 2, 3}));

    Table empty;
    empty.Append();
    empty.Cancel();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Eof() && empty.Bof());
    EXPECT_EQ(empty.RecNo(), 0);
}

// Insert on row 2 puts the new row at position 2 and moves the old row 2 to position 3; Append
// always adds at the end, position 5 here, wherever the cursor is.
TEST(DataSetEditing, InsertGoesBeforeTheCurrentRowAppendAtTheEnd) {
    Table t(3);
    t.SetRecNo(2);
    t.Insert();
    t.FieldByName("CODIGO").SetAsInteger(10);
    t.Post();
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.Code(), 10);
    t.First();
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(20);
    t.Post();
    EXPECT_EQ(t.RecNo(), 5);
    EXPECT_EQ(t.Codes(), (std::vector<int>{1, 10, 2, 3, 20}));
}

// Delete moves the cursor to the next row, so the loop calls Next only when it keeps a row.
// Deleting the last row makes the new last row current and sets Eof; deleting from an empty table
// throws.
TEST(DataSetEditing, DeleteKeepsAWhileNotEofLoopSound) {
    Table t(6);
    // Delete the even codes the usual way.
    t.First();
    while (!t.Eof()) {
        if (t.Code() % 2 == 0) t.Delete();
        else t.Next();
    }
    EXPECT_EQ(t.Codes(), (std::vector<int>{1, 3, 5}));
    t.Last();
    t.Delete();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.Code(), 3);  // the new last row is current
    t.Delete();
    t.Delete();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_THROW(t.Delete(), DataSetError);
}

// Edit copies the stored row into the edit buffer, so OldValue reads the stored 1 and NewValue the
// edited 5 until Cancel drops the copy.
TEST(DataSetEditing, EditCopiesTheRowAndCancelRestoresIt) {
    Table t(1);
    t.Edit();
    EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), 1);
    t.FieldByName("CODIGO").SetAsInteger(5);
    EXPECT_TRUE(t.Modified());
    EXPECT_EQ(t.FieldByName("CODIGO").OldValue(), Variant(1));
    EXPECT_EQ(t.FieldByName("CODIGO").NewValue(), Variant(5));
    t.Cancel();
    EXPECT_EQ(t.Code(), 1);

    // Edit on an empty dataset starts an insert.
    Table empty;
    // Edit on an empty table has no row to copy, so it starts an insert.
    empty.Edit();
    EXPECT_EQ(empty.State(), DataSetState::Insert);
}

TEST(DataSetEditing, RowsLeftByCancelAndEditServeAgainWithoutLeaking) {
    // Stored rows dropped by a cancel or replaced by an edit are taken again
    // for later records; no value may come back from them.
    Table t(2);
    t.Edit();
    t.FieldByName("NOME").SetAsString("primeiro");
    t.Post();
    t.Edit();
    t.FieldByName("NOME").SetAsString("rascunho");
    t.Cancel();
    t.Append();
    t.FieldByName("NOME").SetAsString("descartado");
    t.FieldByName("CODIGO").SetAsInteger(77);
    t.Cancel();
    // The row left by the cancelled append holds "descartado" and 77, and neither may show
    // through.
    t.Append();  // takes a row left behind, which must start null
    EXPECT_TRUE(t.FieldByName("NOME").IsNull());
    EXPECT_TRUE(t.FieldByName("CODIGO").IsNull());
    t.FieldByName("CODIGO").SetAsInteger(3);
    t.Post();
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(4);
    t.Post();
    std::vector<std::string> rows;
    for (t.First(); !t.Eof(); t.Next())
        rows.push_back(t.FieldByName("CODIGO").AsString() + ":" + t.FieldByName("NOME").AsString());
    // Row 1 keeps "primeiro" because "rascunho" was cancelled; the other rows never had a name
    // written, so they read as empty.
    EXPECT_EQ(rows, (Names{"1:primeiro", "2:", "3:", "4:"}));
}

// Both sizes are tried so that each way of emptying is covered; "(null)" marks a truly null name,
// and the row appended with only NOME shows an empty code.
TEST(DataSetEditing, ATableEmptiedAndFilledAgainShowsOnlyItsNewRows) {
    // A small table keeps its memory when emptied, a large one gives it back;
    // either way no value of the earlier rows may show through.
    for (int antes : {3, 300}) {
        Table t;
        for (int i = 1; i <= antes; ++i) {
            t.Append();
            t.FieldByName("CODIGO").SetAsInteger(i);
            t.FieldByName("NOME").SetAsString("antigo " + std::to_string(i));
            t.Post();
        }
        t.EmptyDataSet();
        t.Add(10);
        t.Append();
        t.FieldByName("NOME").SetAsString("novo");
        t.Post();
        t.Add(30);
        std::vector<std::string> rows;
        for (t.First(); !t.Eof(); t.Next())
            rows.push_back(t.FieldByName("CODIGO").AsString() + ":" + t.FieldByName("NOME").AsString() +
                           (t.FieldByName("NOME").IsNull() ? "(null)" : ""));
        EXPECT_EQ(rows, (Names{"10:(null)", ":novo", "30:(null)"})) << antes;
    }
}

TEST(DataSetEditing, EditOfAnEarlyRowOfALargeTableKeepsItsTexts) {
    // Rows are stored in blocks; the edited copy of the first row lands in
    // a later block than the row itself.
    Table t;
    // 70000 rows are enough that the edited copy of row 1 is stored in a block other than the
    // row's own.
    for (int i = 1; i <= 70'000; ++i) {
        t.Append();
        t.FieldByName("CODIGO").SetAsInteger(i);
        t.FieldByName("NOME").SetAsString("nome " + std::to_string(i));
        t.Post();
    }
    t.First();
    t.Edit();
    t.FieldByName("CODIGO").SetAsInteger(-1);
    t.Post();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "nome 1");
    t.Last();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "nome 70000");
}

// The error names the dataset "T" and the field; the failed Post leaves the insert open, so the
// value can be set and posted again.
TEST(DataSetEditing, RequiredFieldIsCheckedOnPost) {
    Table t;
    t.FieldByName("NOME").SetRequired(true);
    t.Append();
    try {
        t.Post();
        FAIL() << "Post without a required value";
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "T: Campo 'NOME' deve ter um valor");
    }
    EXPECT_EQ(t.State(), DataSetState::Insert);
    t.FieldByName("NOME").SetAsString("ok");
    t.Post();
    EXPECT_EQ(t.RecordCount(), 1);
}

// Writing a field or posting in browse state throws, while Cancel there does nothing. Once closed,
// navigation and Append throw, and fields read as null because there is no record.
TEST(DataSetEditing, StateErrors) {
    Table t(1);
    EXPECT_THROW(t.FieldByName("NOME").SetAsString("x"), DataSetError);  // browse
    EXPECT_THROW(t.Post(), DataSetError);
    t.Cancel();  // nothing to cancel: no error
    t.Close();
    EXPECT_EQ(t.State(), DataSetState::Inactive);
    EXPECT_THROW(t.Next(), DataSetError);
    EXPECT_THROW(t.Append(), DataSetError);
    EXPECT_TRUE(t.FieldByName("NOME").IsNull());  // no record when closed

    MemTable none;
    // A MemTable with no field definitions cannot be opened.
    EXPECT_THROW(none.Open(), DataSetError);  // no field definitions
}

// Next past the last row sets Eof but keeps RecNo at 3, Prior on the first row keeps RecNo at 1
// with Bof set, and in this table Last also reports Eof.
TEST(DataSetNavigation, EofBofAndRecNo) {
    Table t(3);
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 1);
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    t.Next();
    t.Next();
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_FALSE(t.Eof());
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 3);
    t.Last();
    EXPECT_TRUE(t.Eof());
    t.Prior();
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_FALSE(t.Eof() || t.Bof());

    Table empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Eof() && empty.Bof());
    EXPECT_EQ(empty.RecordCount(), 0);
}

TEST(DataSetFields, ByNameAndPosition) {
    Table t(1);
    // Field names are matched without regard to case.
    EXPECT_EQ(&t.FieldByName("nome"), &t.Fields()[1]);
    EXPECT_EQ(t.FieldCount(), 2);
    EXPECT_EQ(t.GetFieldNames(), (Names{"CODIGO", "NOME"}));
    // FindField returns null for an unknown name, while FieldByName throws FieldNotFound naming
    // the dataset.
    EXPECT_EQ(t.FindField("X"), nullptr);
    try {
        t.FieldByName("NOME_CLIENTE");
        FAIL();
    } catch (const korva::FieldNotFound& e) {
        EXPECT_STREQ(e.what(), "T: Campo 'NOME_CLIENTE' não encontrado");
    }

    // A field survives Close and Open with its settings, so held references stay good.
    Field& nome = t.FieldByName("NOME");
    // The flags are set on the field object, and the Close and Open below must keep them.
    nome.SetProviderFlags({.InUpdate = true, .InWhere = false, .InKey = true});
    t.Close();
    t.Open();
    EXPECT_EQ(&t.FieldByName("NOME"), &nome);
    EXPECT_TRUE(nome.ProviderFlags().InKey);
    EXPECT_FALSE(nome.ProviderFlags().InWhere);

    // Laid out again with a column before it, the held field reads its own
    // column of the new rows, row by row as a writer reads it.
    t.Close();
    t.FieldDefs().Clear();
    t.FieldDefs().Add("UF", FieldType::String, 2);
    t.FieldDefs().Add("NOME", FieldType::String, 20);
    t.FieldDefs().Add("CODIGO", FieldType::Int32);
    t.Open();
    t.Append();
    t.FieldByName("UF").SetAsString("PR");
    nome.SetAsString("Ana");
    t.FieldByName("CODIGO").SetAsInteger(7);
    t.Post();
    // FieldRow fills in the index of the current stored row, which the At readers take in place of
    // the cursor.
    std::uint32_t row = 0;
    ASSERT_TRUE(t.FieldRow(row));
    std::string outro;
    // outro is a scratch string that AsStringViewAt may use to build the view it returns.
    EXPECT_EQ(nome.AsStringViewAt(row, outro), "Ana");
    EXPECT_EQ(t.FieldByName("CODIGO").AsIntegerAt(row), 7);
    EXPECT_EQ(t.FieldByName("CODIGO").AsFloatAt(row), 7.0);

    MemTable dup;
    dup.FieldDefs().Add("A", FieldType::String);
    dup.FieldDefs().Add("a", FieldType::String);
    EXPECT_THROW(dup.Open(), DataSetError);
}

// The text grows by 9 characters a row, from 40 upward, so setting A from a view into its own
// row's store may enlarge that store, and the written text must still come out equal to a.
TEST(DataSetFields, ATextSetFromAnotherFieldsViewOfItsRow) {
    // The texts of a row share their store, which grows as they are written:
    // the view a text is set from may lie in the part that growing frees.
    MemTable t;
    t.FieldDefs().Add("A", FieldType::String);
    t.FieldDefs().Add("B", FieldType::String);
    t.Open();
    std::string outro;
    for (int i = 0; i < 100; ++i) {
        const std::string a(40 + 9 * i, static_cast<char>('a' + i % 26));
        t.Append();
        t.FieldByName("A").SetAsString(a);
        t.FieldByName("B").SetAsString(t.FieldByName("A").AsStringView(outro));
        t.FieldByName("A").SetAsString(t.FieldByName("A").AsStringView(outro));
        t.Post();
        ASSERT_EQ(t.FieldByName("B").AsString(), a) << "row " << i;
        ASSERT_EQ(t.FieldByName("A").AsString(), a) << "row " << i;
    }
}

// Parameter names are matched without regard to case, so the second set overwrites the first;
// reading an unknown parameter throws.
TEST(DataSetParams, MemoryTableKeepsTheValuesItsOwnerSets) {
    Table t(1);
    t.SetParamValue("CODIGO_BANCO", Variant(212));
    t.SetParamValue("codigo_banco", Variant(623));
    EXPECT_EQ(t.ParamValue("Codigo_Banco").AsInteger(), 623);
    EXPECT_THROW(t.ParamValue("SEQUENCIAL_REMESSA"), DataSetError);
}

// Writing a blob in insert state marks only that field as modified, and Post clears the mark; the
// stored bytes, NUL included, read back intact.
TEST(DataSetFields, BlobModifiedWhileEditing) {
    MemTable t;
    t.FieldDefs().Add("TEXTO", FieldType::Memo);
    t.FieldDefs().Add("ARQUIVO", FieldType::Blob);
    t.CreateDataSet();
    t.Append();
    EXPECT_FALSE(t.FieldByName("ARQUIVO").BlobModified());
    t.FieldByName("ARQUIVO").SetValue(Variant::FromBlob(std::string("\x89PNG\0", 5)));
    EXPECT_TRUE(t.FieldByName("ARQUIVO").BlobModified());
    EXPECT_FALSE(t.FieldByName("TEXTO").BlobModified());
    t.Post();
    EXPECT_FALSE(t.FieldByName("ARQUIVO").BlobModified());
    EXPECT_EQ(t.FieldByName("ARQUIVO").AsString(), std::string("\x89PNG\0", 5));
}

// Disables are counted and nest; an Enable with nothing to undo leaves the count at zero, so one
// later Disable disables again.
TEST(DataSetControls, DisableNests) {
    Table t;
    t.DisableControls();
    t.DisableControls();
    t.EnableControls();
    EXPECT_TRUE(t.ControlsDisabled());
    t.EnableControls();
    EXPECT_FALSE(t.ControlsDisabled());
    t.EnableControls();  // more enables than disables stay at zero
    t.DisableControls();
    EXPECT_TRUE(t.ControlsDisabled());
}

// Emptying keeps the table open, so rows can be added at once.
TEST(MemTable, EmptyDataSetKeepsItOpen) {
    Table t(3);
    t.EmptyDataSet();
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.IsEmpty());
    t.Add(7);
    EXPECT_EQ(t.Codes(), (std::vector<int>{7}));
}

// A dataset that reads its rows from a source, as a query does.
struct SourceDataSet : DataSet {
    // Row IDs start at 1, which DoRefreshRecord relies on to find a row's source entry at index
    // ID-1.
    std::vector<std::vector<Variant>> source{{Variant(1), Variant("um")}, {Variant(2), Variant("dois")}};
    std::vector<UpdateRecord> written;
    bool failWrite = false;
    // Read on every open, so changing it and reopening lays ID out with a new type.
    FieldType idType = FieldType::Int16;

    // Each open rebuilds the field definitions and loads each source row in order.
    void DoOpen() override {
        FieldDefs().Clear();
        FieldDefs().Add("ID", idType);
        FieldDefs().Add("NOME", FieldType::String, 10);
        CreateFields();
        for (const auto& row : source) LoadRow(row);
    }
    // The current row's ID picks its source entry: ID 1 reads source[0].
    void DoRefreshRecord(std::vector<Variant>& values) override {
        values = source[static_cast<std::size_t>(FieldByName("ID").AsInteger() - 1)];
    }
    // Called with each change as it is posted or deleted; when failWrite is set, it throws before
    // recording anything.
    void DoWriteChange(const UpdateRecord& change) override {
        if (failWrite) throw korva::DatabaseError("ORA-00001: unique constraint violated");
        written.push_back(change);
    }
};

// Post writes through right away as a Modify whose old values are those of the last refresh;
// Changed(0) is false because ID was not touched.
TEST(DerivedDataSet, LoadsRefreshesAndWritesThrough) {
    SourceDataSet q;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "um");

    q.source[0][1] = Variant("outro");
    q.RefreshRecord();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "outro");

    q.Edit();
    q.FieldByName("NOME").SetAsString("novo");
    q.Post();
    ASSERT_EQ(q.written.size(), 1u);
    EXPECT_EQ(q.written[0].Kind, UpdateKind::Modify);
    EXPECT_EQ(q.written[0].OldValues[1], Variant("outro"));
    EXPECT_EQ(q.written[0].NewValues[1], Variant("novo"));
    EXPECT_FALSE(q.written[0].Changed(0));
    EXPECT_TRUE(q.written[0].Changed(1));

    // A failed write leaves the record being edited, nothing stored.
    q.failWrite = true;
    q.Edit();
    q.FieldByName("NOME").SetAsString("falha");
    EXPECT_THROW(q.Post(), korva::DatabaseError);
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q.Cancel();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "novo");
    EXPECT_THROW(q.Delete(), korva::DatabaseError);
    EXPECT_EQ(q.RecordCount(), 2);

    // Loaded values are converted to the field types; a column whose type
    // comes out otherwise keeps its field object.
    Field& id = q.FieldByName("ID");
    // The text "3" loads into the Float field as 3.0, and the float 3.5 loads into the text field
    // as "3,5".
    q.source.push_back({Variant("3"), Variant(3.5)});
    q.idType = FieldType::Float;
    q.Close();
    q.Open();
    q.Last();
    EXPECT_EQ(&q.FieldByName("ID"), &id);
    EXPECT_EQ(id.DataType(), FieldType::Float);
    EXPECT_EQ(id.Value(), Variant(3.0));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "3,5");
}

}  // namespace
