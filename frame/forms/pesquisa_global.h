#pragma once
// The generic search dialog: shows the rows of a statement the calling code
// hands it, lets the user narrow them by a typed value on a chosen column and
// sort them by a column title, and returns one column of the row picked. The
// typed value never enters the statement: it is a bound parameter, and the
// column names are quoted with their inner double quotes doubled.
//
// The statement it runs has one part a line:
//   SELECT * FROM (
//   <the caller's statement>
//   )
//   /* Clausula WHERE */
//   WHERE <column expression> <condition>          (after a search)
//   /* Clausula ORDER BY */
//   ORDER BY "<column>"                             (when there is an order)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/forms.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"

namespace korva {

// A dataset provider: the dataset a client dataset takes its rows from.
class TDataSetProvider : public ui::Component {
public:
    TDataSetProvider(ui::Component* owner, std::string name, std::string class_name = "TDataSetProvider")
        : ui::Component(owner, std::move(name), std::move(class_name)) {}
    data::DataSet* DataSet() const { return dataset_; }
    void SetDataSet(data::DataSet* ds) { dataset_ = ds; }

private:
    data::DataSet* dataset_ = nullptr;  // not owned
};

// A client dataset: opening it opens the provider's dataset, takes a copy of
// its fields and rows and closes it again.
class TClientDataSet : public data::DataSet {
public:
    TDataSetProvider* Provider() const { return provider_; }
    void SetProvider(TDataSetProvider* p) { provider_ = p; }

protected:
    void DoOpen() override;

private:
    TDataSetProvider* provider_ = nullptr;
};

enum class pgStyle { pgSingle, pgWordSearch };

class TF_PesquisaGlobal7 : public ui::Form {
public:
    static constexpr const char* kParametro = "VALOR_PESQUISA";

    explicit TF_PesquisaGlobal7(ui::Component* owner, std::string name = "F_PesquisaGlobal7",
                                std::string class_name = "TF_PesquisaGlobal7");
    ~TF_PesquisaGlobal7() override;

    ui::Panel* Panel1;
    ui::Edit* Word_Search;
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    ui::RadioButton* RadioMaiuscula;
    ui::RadioButton* RadioMinuscula;
    ui::RadioButton* RadioIdentico;
    ui::DBGrid* DBGrid1;
    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar2;
    ui::ToolButton* ToolButton2;
    ui::Panel* Panel2;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;
    ui::DataSource* DataSource1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* N1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Localizar1;
    db::Query* query;  // on Global_Library->DBXConnection
    TClientDataSet* cdsMain;
    TDataSetProvider* dspMain;

    // Offered to callers; the dialog itself does not read them.
    int ResultField = 0;
    bool WordSearch = false;
    ui::Form* TableForm = nullptr;

    // Shows the rows of SQL modally. DefaultField and DefaultOperator preselect
    // the column and the operator (from 1); OrderField, when given, orders the
    // rows. OK gives the value of the column at ResultField (from 1) of the
    // row picked, in its own type; anything else gives null.
    data::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                       pgStyle Style, const std::string& OrderField);

    // The condition for the operator on a column expression, with the value
    // standing as marker; parametro receives the value to bind (the value
    // trimmed, with the pattern's "%" for the three text operators). An
    // operator that is not one of the list raises korva::Error.
    static std::string Predicado(std::string_view operador, std::string_view valor, std::string_view marcador,
                                 std::string& parametro);

    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(const ui::GridColumn& Column);
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void Word_SearchKeyDown(std::uint16_t& Key, ui::ShiftState Shift);
    void FormShow();
    void cdsMainAfterOpen();

private:
    void Reabre();
    // The statement as it stood before a search or a sort: its lines and the
    // search value it was bound with (the parameter keeps its value across a
    // change of the text, so the earlier lines alone would run with the new
    // value).
    struct Antes {
        std::vector<std::string> linhas;
        std::optional<db::Param> valor;
    };
    Antes Guarda();
    // Reopens with the statement as it stands; on failure puts back the
    // statement of before, reopens it and raises.
    void ReabreOuVolta(const Antes& antes);

    std::unique_ptr<db::Query> query_;
    std::unique_ptr<TClientDataSet> cdsMain_;
    pgStyle style_ = pgStyle::pgSingle;
};

// The one instance, from the library's load until LibExit.
extern TF_PesquisaGlobal7* F_PesquisaGlobal7;
// The load and LibExit steps: create it (once) and free it.
void CriaPesquisaGlobal7();
void LiberaPesquisaGlobal7() noexcept;

}  // namespace korva
