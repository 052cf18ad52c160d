// The Oracle helpers that need no database: RecordChanged, ReplaceAll,
// ValidaPeriodo and the identifier check.
#include <gtest/gtest.h>

#include "frame/korva7.h"
#include "platform/data/memtable.h"
#include "platform/ui/forms.h"
#include "tests/support/scripted_driver.h"

using namespace korva;

TEST(Korva7, ReplaceAll) {
    struct Case {
        // Replacement runs left to right without overlap, so "aaa" with "aa" gives "ba". An empty
        // old text changes nothing, matching is case-sensitive, and inserted text is not searched
        // again, so "xx" becomes "xxxx".
        const char *s, *old_text, *new_text, *out;
    };
    const Case cases[] = {
        {"a.b.c", ".", "", "abc"}, {"aaa", "aa", "b", "ba"}, {"abc", "", "x", "abc"},
        {"Abc abc", "abc", "X", "Abc X"}, {"xx", "x", "xx", "xxxx"}, {"", "a", "b", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.s, c.old_text, c.new_text), c.out) << c.s;
}

TEST(Korva7, IsSqlIdentifier) {
    // At most two dot-separated parts, each starting with a letter, then letters, digits, _, $ or
    // #; a 128-character name passes and 129 fails.
    for (const char* ok : {"DUAL", "KORVA_FIN.SQ_X", "a$b#c_1", "K.T"}) EXPECT_TRUE(IsSqlIdentifier(ok)) << ok;
    for (const char* bad : {"", "1A", "_A", "A.", ".A", "A.B.C", "A B", "A;", "A-B", "\"A\"", "A.1B"})
        EXPECT_FALSE(IsSqlIdentifier(bad)) << bad;
    EXPECT_TRUE(IsSqlIdentifier(std::string(128, 'A')));
    EXPECT_FALSE(IsSqlIdentifier(std::string(129, 'A')));
}

TEST(Korva7, RecordChanged) {
    // A null dataset, a closed one and one with no record all count as unchanged.
    EXPECT_FALSE(RecordChanged(nullptr));
    data::MemTable t;
    t.FieldDefs().Add("NOME", data::FieldType::String, 20);
    t.FieldDefs().Add("VALOR", data::FieldType::Float);
    t.FieldDefs().Add("FOTO", data::FieldType::Blob);
    EXPECT_FALSE(RecordChanged(&t));  // closed
    t.CreateDataSet();
    EXPECT_FALSE(RecordChanged(&t));  // no record

    t.Append();
    // A freshly appended record counts as changed only once a field differs from null; setting
    // VALOR to 0 does.
    EXPECT_FALSE(RecordChanged(&t));  // inserting, every field null
    t.FieldByName("VALOR").SetAsFloat(0);
    EXPECT_TRUE(RecordChanged(&t));
    t.Post();
    EXPECT_FALSE(RecordChanged(&t));  // browse

    // Fields are compared by value, so writing back the same value, or an empty string where null
    // was, is no change.
    t.Edit();
    EXPECT_FALSE(RecordChanged(&t));
    t.FieldByName("VALOR").SetAsFloat(0);  // written, but the same value
    EXPECT_FALSE(RecordChanged(&t));
    t.FieldByName("NOME").SetAsString("");  // null and empty read alike
    EXPECT_FALSE(RecordChanged(&t));
    t.FieldByName("NOME").SetAsString("ANA");
    EXPECT_TRUE(RecordChanged(&t));
    t.Cancel();

    t.Edit();
    // A blob field counts too: setting one where null was is a change.
    t.FieldByName("FOTO").SetValue(data::Variant::FromBlob("\x89PNG"));
    EXPECT_TRUE(RecordChanged(&t));
    t.Cancel();
}

TEST(Korva7, ValidaPeriodoWarnsAndFocusesInOrder) {
    ui::ScriptedDriver driver;
    ui::ScopedDriver scope(driver);
    auto* form = ui::CreateForm<ui::Form>(&ui::App(), "F_Periodo");
    auto* inicio = form->Add<ui::DateEdit>("Edt_Inicio");
    auto* fim = form->Add<ui::DateEdit>("Edt_Fim");
    auto* outro = form->Add<ui::DateEdit>("Edt_Outro");
    form->Show();

    const double d = fmt::EncodeDate(2024, 3, 5);
    struct Case {
        double start, end;
        const char* message;  // nullptr: valid
        ui::DateEdit* focus;
    };
    // A start of 0 or less counts as missing, -1 included, and an end of 0 counts as missing. An
    // end before the start sends focus back to the start field, while equal dates pass.
    const Case cases[] = {
        {d, d, nullptr, nullptr},
        {d, d + 1, nullptr, nullptr},
        {0, d, "ATENÇÃO: É necessário informar a data inicial.", inicio},
        {-1, 0, "ATENÇÃO: É necessário informar a data inicial.", inicio},
        {d, 0, "ATENÇÃO: É necessário informar a data final.", fim},
        {d, d - 1, "ATENÇÃO: A data final deve ser maior ou igual a data inicial.", inicio},
    };
    for (const Case& c : cases) {
        // Focus is put on a third control first, so a valid period must leave it there and each
        // failure must move it.
        form->SetActiveControl(outro);
        if (c.message) driver.Answer(ui::mrOk, c.message);
        EXPECT_EQ(ValidaPeriodo(inicio, fim, c.start, c.end), c.message == nullptr) << c.start << " " << c.end;
        EXPECT_EQ(form->ActiveControl(), c.message ? c.focus : outro);
        if (c.message) {
            ASSERT_FALSE(driver.Boxes().empty());
            EXPECT_EQ(driver.Boxes().back().kind, ui::DialogKind::Warning);
            EXPECT_EQ(driver.Boxes().back().buttons, ui::DialogButtons::Ok);
        }
    }
    // Without edit controls the warning still shows.
    driver.Answer(ui::mrOk, "data inicial");
    // With both dates 0 the start is reported first, and no edit controls are needed for the box.
    EXPECT_FALSE(ValidaPeriodo(nullptr, nullptr, 0, 0));
    EXPECT_EQ(driver.Verdict(), "");
    delete form;
}
