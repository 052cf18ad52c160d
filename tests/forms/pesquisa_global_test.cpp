// The search dialog over a small table: the typed value is bound and folded
// as the database folds it, one row closes the dialog, the title re-sorts.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "frame/forms/pesquisa_global.h"
#include "platform/base/errors.h"

using namespace korva;
using namespace korva::forms_test;

namespace {

// Casts the form the driver hands a step. A reference cast throws std::bad_cast on any other form.
TF_PesquisaGlobal7& P(ui::Form& f) { return dynamic_cast<TF_PesquisaGlobal7&>(f); }

// Row 1 holds a quote and accented letters. Row 4 is lower case so the case choices give different
// results, and three rows contain MARIA.
struct PesquisaTest : FormsTest {
    const std::string sql = "SELECT ID, NOME, VALOR\nFROM KORVA_FIN.TESTE_FORMULARIO";

    void SetUp() override {
        Row(1, "JOÃO D'ÁVILA", 30);
        Row(2, "MARIA DA SILVA", 10);
        Row(3, "JOSÉ MARIA", 20);
        Row(4, "ana maria", 40);
        // The dialog is a single global instance created when the library loads and reused by
        // every test.
        ASSERT_NE(F_PesquisaGlobal7, nullptr);  // created with the library
    }
    // The user types a value and presses Enter in the search box.
    void Search(const std::string& value, ui::RadioButton* TF_PesquisaGlobal7::*caso = &TF_PesquisaGlobal7::RadioMaiuscula) {
        // The step is queued and runs when Open shows the dialog. It clicks the case choice (upper
        // case by default), types the value and sends Enter to the search box.
        driver.Act("F_PesquisaGlobal7", [value, caso](ui::Form& f) {
            TF_PesquisaGlobal7& p = P(f);
            (p.*caso)->Click();
            p.Word_Search->SetFocus();
            p.Word_Search->SetText(value);
            p.SendKey(ui::vk::Return);
        });
    }
    int WhereLines() const {
        int n = 0;
        // Counts lines starting with "WHERE ", to check that a new search replaces the clause
        // instead of adding another.
        for (const std::string& line : F_PesquisaGlobal7->query->SQL()) n += line.rfind("WHERE ", 0) == 0;
        return n;
    }
};

}  // namespace

TEST_F(PesquisaTest, AQuoteAndAnAccentAreBoundAndFoldedAsTheDatabaseFolds) {
    // One row matches, so the dialog closes by itself and Open returns that row's ID.
    Search("d'ávila");  // lower case, the accent included: the database's UPPER folds it
    const data::Variant id = F_PesquisaGlobal7->Open(sql, 1, 2, 3, pgStyle::pgWordSearch, "");
    EXPECT_EQ(id, data::Variant(1));
    const std::string text = F_PesquisaGlobal7->query->SQL().Text();
    // The typed value never appears in the statement: it is bound to a parameter, and both sides
    // are passed through Upper.
    EXPECT_EQ(text.find("vila"), std::string::npos) << text;
    EXPECT_NE(text.find("WHERE Upper(\"NOME\") LIKE Upper(:VALOR_PESQUISA)"), std::string::npos) << text;
}

TEST_F(PesquisaTest, SeveralRowsStayOpenOnTheFirstAndASecondSearchReplacesTheFirst) {
    Search("maria");
    driver.Act("F_PesquisaGlobal7", [this](ui::Form& f) {
        // Three rows match, so the dialog stays open on the first of them.
        EXPECT_EQ(P(f).cdsMain->RecordCount(), 3);  // "ana maria" too
        EXPECT_EQ(P(f).cdsMain->RecNo(), 1);
        EXPECT_EQ(WhereLines(), 1);
    });
    Search("silva");
    // The second search in the same opening finds one row and closes. The second argument 2 makes
    // NOME the returned column, where 1 gave ID.
    EXPECT_EQ(F_PesquisaGlobal7->Open(sql, 2, 2, 3, pgStyle::pgWordSearch, ""), data::Variant("MARIA DA SILVA"));
    EXPECT_EQ(WhereLines(), 1);
}

TEST_F(PesquisaTest, AFailedSearchGivesBackTheEarlierSearchWithItsValue) {
    Search("maria");
    driver.Act("F_PesquisaGlobal7", [this](ui::Form& f) {
        TF_PesquisaGlobal7& p = P(f);
        ASSERT_EQ(p.cdsMain->RecordCount(), 3);
        const std::string before = p.query->SQL().Text();
        const std::string coluna = p.ComboBox1->Text();
        // The unknown column makes the new statement fail to open.
        p.ComboBox1->SetText("NAO_EXISTE");  // the statement fails to open
        p.Word_Search->SetText("zzz");
        EXPECT_THROW(p.B_LocalizaClick(), korva::Error);
        // After the failure the earlier statement, its bound value and its three rows are all back
        // in place.
        EXPECT_EQ(p.query->SQL().Text(), before);
        EXPECT_EQ(p.query->ParamByName(TF_PesquisaGlobal7::kParametro).AsString(), "%maria%");
        EXPECT_EQ(p.cdsMain->RecordCount(), 3);
        EXPECT_EQ(WhereLines(), 1);
        // The column is restored so the queued cancel leaves the dialog in its usual state.
        p.ComboBox1->SetText(coluna);
    });
    driver.Click("F_PesquisaGlobal7", "B_Cancela");
    F_PesquisaGlobal7->Open(sql, 1, 2, 3, pgStyle::pgWordSearch, "");
}

TEST_F(PesquisaTest, OperatorsAndCaseChoices) {
    struct Case {
        int operador;  // from 1: Iniciado, Finalizado, Contendo, =, <, <=, >, >=, <>
        const char* valor;
        ui::RadioButton* TF_PesquisaGlobal7::*caso;
        int id;
    };
    // Each case's id is the row expected back, and 0 means more than one row matched and the
    // dialog is cancelled, giving a null Variant. Case 3 matches only "ana maria", because the
    // identical choice keeps case. Case 4's spaced, lower-case value still finds JOSÉ MARIA with
    // "=".
    for (const Case c : {Case{1, "jo", &TF_PesquisaGlobal7::RadioMaiuscula, 0},  // two rows: stays open
                         Case{2, "SILVA", &TF_PesquisaGlobal7::RadioMinuscula, 2},
                         Case{3, "maria", &TF_PesquisaGlobal7::RadioIdentico, 4},
                         Case{4, " josé maria ", &TF_PesquisaGlobal7::RadioMaiuscula, 3}}) {
        SCOPED_TRACE(c.valor);
        Search(c.valor, c.caso);
        // Only a search that leaves several rows needs the explicit cancel.
        if (!c.id) driver.Click("F_PesquisaGlobal7", "B_Cancela");
        const data::Variant r = F_PesquisaGlobal7->Open(sql, 1, 2, c.operador, pgStyle::pgWordSearch, "");
        EXPECT_EQ(r, c.id ? data::Variant(c.id) : data::Variant());
    }
}

TEST_F(PesquisaTest, TitleClicksLeaveOneOrderForTheLastColumn) {
    driver.Act("F_PesquisaGlobal7", [](ui::Form& f) {
        TF_PesquisaGlobal7& p = P(f);
        EXPECT_FALSE(p.Panel1->Visible());
        // Before any click, the rows follow the order field, so ID 1 comes first.
        EXPECT_EQ(p.cdsMain->FieldByName("ID").AsInteger(), 1);  // OrderField
        p.DBGrid1->TitleClick(1);
        p.DBGrid1->TitleClick(2);
        // Ordered by VALOR, the lowest value, 10, belongs to ID 2.
        EXPECT_EQ(p.cdsMain->FieldByName("ID").AsInteger(), 2);  // the lowest VALOR
        int orders = 0;
        for (const std::string& line : p.query->SQL()) orders += line.rfind("ORDER BY ", 0) == 0;
        EXPECT_EQ(orders, 1);
        EXPECT_EQ(p.query->SQL()[p.query->SQL().Count() - 1], "ORDER BY \"VALOR\"");

        // A column name cannot step out of its quotes; the dialog stays as it was.
        const std::string before = p.query->SQL().Text();
        ui::GridColumn crafted;
        // A field name carrying a quote must be refused rather than spliced into the ORDER BY.
        crafted.field_name = "VALOR\" DESC, \"ID";
        EXPECT_THROW(p.DBGrid1TitleClick(crafted), korva::Error);
        EXPECT_EQ(p.query->SQL().Text(), before);
        EXPECT_EQ(p.cdsMain->RecordCount(), 4);
    });
    driver.Click("F_PesquisaGlobal7", "B_OK");
    // The queued steps run inside this Open. OK returns ID of the current row, which is 2 after
    // the sort by VALOR.
    EXPECT_EQ(F_PesquisaGlobal7->Open(sql, 1, 0, 0, pgStyle::pgSingle, "ID"), data::Variant(2));
}

TEST_F(PesquisaTest, RowidIsNeitherShownNorOffered) {
    driver.Act("F_PesquisaGlobal7", [](ui::Form& f) {
        TF_PesquisaGlobal7& p = P(f);
        // ROWID is left out of the column choices, and its grid column is hidden.
        EXPECT_EQ(p.ComboBox1->IndexOf("ROWID"), -1);
        EXPECT_EQ(p.ComboBox1->Text(), "ID");  // preselected before ROWID left the list
        EXPECT_FALSE(p.DBGrid1->Columns(0).visible);
        EXPECT_TRUE(p.DBGrid1->Columns(1).visible);
    });
    driver.Click("F_PesquisaGlobal7", "B_Cancela");
    // The dialog is cancelled, so the result is null whatever the search would have found.
    EXPECT_TRUE(F_PesquisaGlobal7->Open("SELECT ROWID, ID FROM KORVA_FIN.TESTE_FORMULARIO", 2, 2, 4,
                                        pgStyle::pgWordSearch, "").IsNull());
}
