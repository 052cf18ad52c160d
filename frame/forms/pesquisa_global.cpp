/*
 * Runs the shared search dialog. The caller's statement is wrapped as a subquery, its rows are
 * copied through a provider into a client dataset, and they are shown in a read-only grid; Open
 * returns one field of the row the user accepts. In word-search style the user picks a column, an
 * operator and a case mode. B_LocalizaClick then rewrites the lines between the WHERE and ORDER BY
 * markers, binds the typed value to a parameter and reopens, restoring the saved statement if the
 * reopen fails. One dialog lives in F_PesquisaGlobal7, created and freed by the two functions at
 * the end.
 */
#include "frame/forms/pesquisa_global.h"

#include <vector>

#include "frame/forms/clausulas.h"
#include "frame/forms/componentes.h"
#include "frame/global_library.h"
#include "platform/base/errors.h"
#include "platform/base/utf8.h"

namespace korva {

// Null until CriaPesquisaGlobal7 creates the dialog, and null again after LiberaPesquisaGlobal7.
TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;

// --- client dataset -----------------------------------------------------------------

void TClientDataSet::DoOpen() {
    if (!provider_ || !provider_->DataSet()) Fail("O dataset cliente não tem provedor de dados");
    data::DataSet& src = *provider_->DataSet();
    // Closing first makes the source run its statement again, so the current SQL is used on every
    // open.
    src.Close();
    src.Open();
    // The guard closes the source on every exit, including an exception while the rows are being
    // copied.
    struct Fecha {
        data::DataSet& ds;
        ~Fecha() { ds.Close(); }
    } fecha{src};
    // Field definitions are rebuilt from the source each time, so the columns follow whatever the
    // current statement selects.
    FieldDefs().Clear();
    for (const auto& f : src.Fields()) FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
    CreateFields();
    std::vector<data::Variant> row(static_cast<std::size_t>(src.FieldCount()));
    for (src.First(); !src.Eof(); src.Next()) {
        for (int i = 0; i < src.FieldCount(); ++i) row[static_cast<std::size_t>(i)] = src.Fields()[i].Value();
        LoadRow(row);
    }
}

// --- the dialog -----------------------------------------------------------------------

TF_PesquisaGlobal7::TF_PesquisaGlobal7(ui::Component* owner, std::string name, std::string class_name)
    : ui::Form(owner, std::move(name), std::move(class_name)),
      query_(std::make_unique<db::Query>(Global_Library ? Global_Library->DBXConnection.get() : nullptr)),
      cdsMain_(std::make_unique<TClientDataSet>()) {
    SetCaption("Pesquisa ");

    PopupMenu1 = Add<ui::PopupMenu>("PopupMenu1");
    PopupMenu2 = Add<ui::PopupMenu>("PopupMenu2");
    auto item = [this](ui::PopupMenu* menu, const char* name, const char* caption, ui::ShortCut sc) {
        return ItemDeMenu(*this, menu, name, caption, sc);
    };

    Panel1 = Add<ui::Panel>("Panel1");
    Word_Search = AddTo<ui::Edit>(Panel1, "Word_Search");
    Word_Search->SetPopup(PopupMenu2);
    Word_Search->OnChange = [this] { Word_SearchChange(); };
    Word_Search->OnKeyDown = [this](std::uint16_t& key, ui::ShiftState shift) { Word_SearchKeyDown(key, shift); };
    ComboBox1 = AddTo<ui::ComboBox>(Panel1, "ComboBox1");
    ComboBox2 = AddTo<ui::ComboBox>(Panel1, "ComboBox2");
    ComboBox2->SetItems({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    RadioMaiuscula = AddTo<ui::RadioButton>(Panel1, "RadioMaiuscula");
    RadioMaiuscula->SetCaption("&Maiúsculas");
    RadioMinuscula = AddTo<ui::RadioButton>(Panel1, "RadioMinuscula");
    RadioMinuscula->SetCaption("Mi&núsculas");
    RadioIdentico = AddTo<ui::RadioButton>(Panel1, "RadioIdentico");
    RadioIdentico->SetCaption("&Idêntico");
    RadioMaiuscula->SetChecked(true);

    DBGrid1 = Add<ui::DBGrid>("DBGrid1");
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetPopup(PopupMenu1);
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    DBGrid1->OnTitleClick = [this](ui::GridColumn& column) { DBGrid1TitleClick(column); };

    Panel_ToolBar = Add<ui::Panel>("Panel_ToolBar");
    Bevel_Panel = AddTo<ui::Bevel>(Panel_ToolBar, "Bevel_Panel");
    Panel_TopToolBar = AddTo<ui::Panel>(Panel_ToolBar, "Panel_TopToolBar");
    ToolBar2 = AddTo<ui::ToolBar>(Panel_ToolBar, "ToolBar2");
    ToolButton2 = AddTo<ui::ToolButton>(ToolBar2, "ToolButton2", ui::ToolButton::Style::Divider);
    Panel2 = AddTo<ui::Panel>(ToolBar2, "Panel2");
    B_OK = BotaoRapido(*this, ToolBar2, "B_OK", "&OK");
    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela = BotaoRapido(*this, ToolBar2, "B_Cancela", "&Cancela");
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
    B_Localiza = BotaoRapido(*this, ToolBar2, "B_Localiza", "&Localizar", "Localiza um registro");
    B_Localiza->SetEnabled(false);
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    B_Tabela = BotaoRapido(*this, ToolBar2, "B_Tabela", "&Tabela");
    B_Tabela->SetVisible(false);

    Pesquisar1 = item(PopupMenu1, "Pesquisar1", "&Localizar", ui::MakeShortCut(ui::vk::F3));
    Pesquisar1->OnClick = [this] { Pesquisar1Click(); };
    N1 = item(PopupMenu1, "N1", "-", ui::scNone);
    OK1 = item(PopupMenu1, "OK1", "OK", ui::MakeShortCut(ui::vk::Return));
    OK1->OnClick = [this] { OK1Click(); };
    Cancela1 = item(PopupMenu1, "Cancela1", "Cancela", ui::MakeShortCut(ui::vk::Escape));
    Cancela1->OnClick = [this] { Cancela1Click(); };
    Localizar1 = item(PopupMenu2, "Localizar1", "Localizar", ui::MakeShortCut(ui::vk::Return));
    Localizar1->OnClick = [this] { Localizar1Click(); };

    query = query_.get();
    query->SetName("query");
    dspMain = Add<TDataSetProvider>("dspMain");
    dspMain->SetDataSet(query);
    cdsMain = cdsMain_.get();
    cdsMain->SetName("cdsMain");
    cdsMain->SetProvider(dspMain);
    cdsMain->AfterOpen = [this](data::DataSet&) { cdsMainAfterOpen(); };
    DataSource1 = Add<ui::DataSource>("DataSource1");
    DataSource1->SetDataSet(cdsMain);
    DBGrid1->SetDataSource(DataSource1);

    SetPopup(PopupMenu1);
    OnShow = [this] { FormShow(); };
    SetActiveControl(Word_Search);
}

// Unhooks the grid, data source and provider from the owned datasets, which the unique_ptr members
// destroy right after this body.
TF_PesquisaGlobal7::~TF_PesquisaGlobal7() {
    DBGrid1->SetDataSource(nullptr);
    DataSource1->SetDataSet(nullptr);
    dspMain->SetDataSet(nullptr);
    cdsMain->AfterOpen = nullptr;
}

data::Variant TF_PesquisaGlobal7::Open(const std::string& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style, const std::string& OrderField) {
    // Example: for caller SQL "SELECT A, B FROM T" and OrderField "B", the lines are "SELECT *
    // FROM (", the caller's line, ")", the WHERE marker, the ORDER BY marker, then ORDER BY
    // followed by IdentificadorEntreAspas of B. An OrderField of only blanks adds no ORDER BY
    // line.
    cdsMain->Close();
    db::SqlLines chamador;
    chamador.SetText(SQL);
    db::SqlLines& s = query->SQL();
    s.Clear();
    s.Add("SELECT * FROM (");
    for (const std::string& line : chamador) s.Add(line);
    s.Add(")");
    s.Add(std::string(kClausulaWhere));
    s.Add(std::string(kClausulaOrderBy));
    const std::string_view ordem = utf8::Trim(OrderField);
    if (!ordem.empty()) s.Add("ORDER BY " + IdentificadorEntreAspas(ordem));
    cdsMain->Open();

    // The client dataset is closed on every return or exception from here on; the result below is
    // read before the guard runs.
    struct Fecha {
        data::DataSet& ds;
        ~Fecha() { ds.Close(); }
    } fecha{*cdsMain};

    const bool palavra = Style == pgStyle::pgWordSearch;
    B_Localiza->SetVisible(palavra);
    Panel1->SetVisible(palavra);
    Pesquisar1->SetEnabled(palavra);
    if (palavra) {
        ComboBox1->SetItems(cdsMain->GetFieldNames());
        // DefaultField and DefaultOperator count from 1, so 1 selects the first item of each list.
        ComboBox1->SetItemIndex(DefaultField - 1);
        // ROWID is kept out of the searchable columns, as cdsMainAfterOpen keeps it out of sight
        // in the grid.
        if (const int rowid = ComboBox1->IndexOf("ROWID"); rowid >= 0)
            ComboBox1->DeleteItem(static_cast<std::size_t>(rowid));
        ComboBox2->SetItemIndex(DefaultOperator - 1);
    }
    style_ = Style;

    if (ShowModal() != ui::mrOk) return data::Variant();
    // ResultField counts from 1: with 3 fields, 1 to 3 pick Fields()[0] to [2], while 0 or 4 raise
    // with -1 or 3 in the message.
    if (ResultField < 1 || ResultField > cdsMain->FieldCount())
        throw Error("Índice de lista fora dos limites (" + std::to_string(ResultField - 1) + ")");
    return cdsMain->Fields()[ResultField - 1].Value();
}

std::string TF_PesquisaGlobal7::Predicado(std::string_view operador, std::string_view valor,
                                          std::string_view marcador, std::string& parametro) {
    const std::string v(utf8::Trim(valor));
    const std::string m(marcador);
    // Example: "Contendo" with valor " abc " binds "%abc%" and returns LIKE followed by marcador.
    // The value is trimmed and bound as a parameter, never pasted into the SQL.
    if (operador == "Contendo") {
        parametro = "%" + v + "%";
        return "LIKE " + m;
    }
    if (operador == "Iniciado") {
        parametro = v + "%";
        return "LIKE " + m;
    }
    if (operador == "Finalizado") {
        parametro = "%" + v;
        return "LIKE " + m;
    }
    // The comparison operators bind the trimmed value unchanged; text outside every listed
    // operator raises.
    for (const char* op : {"=", "<", "<=", ">", ">=", "<>"})
        if (operador == op) {
            parametro = v;
            return std::string(op) + " " + m;
        }
    throw Error("Operador de pesquisa inválido: \"" + std::string(operador) + "\".");
}

void TF_PesquisaGlobal7::Reabre() {
    cdsMain->Close();
    cdsMain->Open();
}

TF_PesquisaGlobal7::Antes TF_PesquisaGlobal7::Guarda() {
    db::SqlLines& s = query->SQL();
    Antes antes{std::vector<std::string>(s.begin(), s.end()), std::nullopt};
    if (const db::Param* p = query->FindParam(kParametro)) antes.valor = *p;
    return antes;
}

void TF_PesquisaGlobal7::ReabreOuVolta(const Antes& antes) {
    try {
        Reabre();
    } catch (...) {
        // A statement that fails leaves the dialog as it was: the earlier
        // statement, its value and its rows.
        db::SqlLines& s = query->SQL();
        s.Clear();
        for (const std::string& line : antes.linhas) s.Add(line);
        if (antes.valor)
            if (db::Param* p = query->FindParam(kParametro)) *p = *antes.valor;
        // The restoring reopen swallows its own error, so the original failure is the one
        // rethrown.
        try {
            Reabre();
        } catch (...) {
        }
        throw;
    }
}

void TF_PesquisaGlobal7::B_LocalizaClick() {
    if (ComboBox1->Text().empty()) throw Error("Selecione a coluna da pesquisa.");
    // The database folds the case of both sides, so the typed value folds
    // exactly the letters its column does.
    const std::string coluna = IdentificadorEntreAspas(ComboBox1->Text());
    const std::string marcador = std::string(":") + kParametro;
    std::string expressao, alvo;
    // Example with Maiúsculas: the line becomes WHERE Upper(column) with the operator and
    // Upper(:parameter); Idêntico compares the column and the value as they are.
    if (RadioMaiuscula->Checked()) {
        expressao = "Upper(" + coluna + ")";
        alvo = "Upper(" + marcador + ")";
    } else if (RadioMinuscula->Checked()) {
        expressao = "Lower(" + coluna + ")";
        alvo = "Lower(" + marcador + ")";
    } else {
        expressao = coluna;
        alvo = marcador;
    }
    std::string valor;
    const std::string condicao = Predicado(ComboBox2->Text(), Word_Search->Text(), alvo, valor);
    {
        ui::BusyCursor busy;
        db::SqlLines& s = query->SQL();
        // The last line holding each marker bounds the rewrite; a missing WHERE marker, or an
        // ORDER BY marker above it, raises before anything changes.
        const int where = UltimaLinhaCom(s, kClausulaWhere);
        const int order = UltimaLinhaCom(s, kClausulaOrderBy);
        if (where < 0 || order < where) throw Error("A pesquisa não tem as marcas das cláusulas.");
        // Taken before any line is deleted, so a failing reopen brings back the previous filter.
        const Antes antes = Guarda();
        // Every line from the WHERE marker to just above the ORDER BY marker goes, the marker
        // included, so an earlier condition is replaced and not stacked. The marker is then put
        // back with the new WHERE line right below it.
        for (int i = order - 1; i >= where; --i) s.Delete(i);
        s.Insert(where, std::string(kClausulaWhere));
        s.Insert(where + 1, "WHERE " + expressao + " " + condicao);
        query->ParamByName(kParametro).SetAsString(valor);
        ReabreOuVolta(antes);
    }
    const int linhas = cdsMain->RecordCount();
    // A single match is accepted at once, as if OK were clicked; several matches put the cursor on
    // the first; none leaves the dialog open.
    if (linhas == 1) B_OK->Click();
    else if (linhas >= 2) cdsMain->First();
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(const ui::GridColumn& Column) {
    ui::BusyCursor busy;
    const Antes antes = Guarda();
    // A failing reopen after the sort change restores the previous statement and its rows.
    TrocaOrdem(query->SQL(), Column.field_name, false);
    ReabreOuVolta(antes);
}

void TF_PesquisaGlobal7::B_OKClick() { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal7::B_CancelaClick() { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal7::DBGrid1DblClick() { B_OK->Click(); }
void TF_PesquisaGlobal7::OK1Click() { B_OK->Click(); }
void TF_PesquisaGlobal7::Cancela1Click() { B_Cancela->Click(); }
void TF_PesquisaGlobal7::Pesquisar1Click() { B_Localiza->Click(); }

void TF_PesquisaGlobal7::Localizar1Click() {
    B_Localiza->Click();
    // After a search started from the edit's Return shortcut, focus moves to the grid when the
    // grid can take it.
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal7::Word_SearchChange() { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal7::Word_SearchKeyDown(std::uint16_t& Key, ui::ShiftState) {
    if (Key == ui::vk::Return) B_Localiza->Click();
}

void TF_PesquisaGlobal7::FormShow() {
    if (style_ == pgStyle::pgWordSearch) {
        if (Word_Search->CanFocus()) Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal7::cdsMainAfterOpen() {
    // Columns are rebuilt on every open, so each search or sort resets them and hides ROWID again,
    // matched without regard to case.
    DBGrid1->BuildColumnsFromFields();
    for (std::size_t i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (utf8::SameText(DBGrid1->Columns(i).field_name, "ROWID")) DBGrid1->Columns(i).visible = false;
}

void CriaPesquisaGlobal7() {
    if (!F_PesquisaGlobal7) ui::App().CreateForm(F_PesquisaGlobal7);
}

void LiberaPesquisaGlobal7() noexcept {
    TF_PesquisaGlobal7* f = F_PesquisaGlobal7;
    // The global is cleared before delete, so nothing reaches the dialog through it during
    // destruction; a second call deletes null and does nothing.
    F_PesquisaGlobal7 = nullptr;
    delete f;
}

}  // namespace korva
