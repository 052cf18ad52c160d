#pragma once
// The host's two forms as the host program builds them before it calls a bank
// export: each is a window of the host's own application holding the controls
// the library reads, and the contract object (include/korva/) pointing at
// them. The host keeps the variable that holds the form; the export gets its
// address.
#include <memory>
#include <string>

#include "host/table_file.h"
#include "include/korva/remessa_form.h"
#include "include/korva/retorno_form.h"
#include "platform/data/memtable.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace korva::host {

// The four items of "Layout do Arquivo", item 1 chosen and the control
// disabled, as the host prepares it.
void PrepareLayout(ui::RadioGroup& group, int item);

class RemessaForm {
public:
    // Q_BradescoRegistro7 runs on conn (the host's own connection to the data).
    explicit RemessaForm(db::Connection& conn);
    ~RemessaForm();
    RemessaForm(const RemessaForm&) = delete;
    RemessaForm& operator=(const RemessaForm&) = delete;

    // The title rows (CSV, see table_file.h) become the title query.
    void LoadTitles(const std::string& path, Encoding encoding = Encoding::Utf8);
    // Or the title query runs on the host's data, for the remittance
    // sequencial_remessa of the bank; the bank's row and the company's
    // parameters are opened with it.
    void OpenTitles(double bank, double sequencial_remessa, double account, double company);
    // The company's parameters and the bank's row with the account's settings
    // (account 0: the bank's own), which some layouts read beside the titles.
    void OpenSettings(double bank, double account, double company);
    // The title query the form holds (the file's rows or the database's).
    data::DataSet& Titles() const { return *form.qryRemessaCNAB400; }
    void SetLayout(int item) { PrepareLayout(*layout_, item); }
    void SetOutput(std::string path) { form.NomeArquivoRemessa = std::move(path); }
    // The remittance's bank: the title query's parameter CODIGO_BANCO.
    void SetBank(double bank) { titulos.SetParamValue("CODIGO_BANCO", data::Variant(bank)); }
    // Opens the oldest layouts' own queries on the remittance (their
    // parameter SEQUENCIAL_REMESSA), as the host does before it calls them.
    void OpenOwnQueries(double sequencial_remessa);

    TF_ArquivoRemessaDetalhe form;
    TF_ArquivoRemessaDetalhe* variable = &form;  // what the export's argument points at
    data::MemTable titulos;
    db::Query qryRemessaCNAB400;
    db::Query Q_BradescoRegistro7;
    db::Query Q_Parametros;
    db::Query Q_Banco;
    db::Query Q_ArquivoReal;
    db::Query Q_ArquivoItau;

private:
    std::unique_ptr<ui::Form> window_;
    ui::RadioGroup* layout_;
};

class RetornoForm {
public:
    // qryLocalizaTitulo runs on conn (the host's own connection to the data).
    explicit RetornoForm(db::Connection& conn);
    ~RetornoForm();
    RetornoForm(const RetornoForm&) = delete;
    RetornoForm& operator=(const RetornoForm&) = delete;

    void SetFile(std::string path) { form.NomeArquivoRetorno = std::move(path); }
    void SetBank(double bank) { form.CodigoBancoRetorno = bank; }
    void SetAccount(double account) { form.ContaCorrenteRetorno = account; }
    void SetLayout(int item) { PrepareLayout(*layout_, item); }
    const ui::ProgressBar& Progress() const { return *progress_; }

    TF_ArquivoRetornoDetalhe form;
    TF_ArquivoRetornoDetalhe* variable = &form;
    data::MemTable cdsRetorno;
    data::MemTable cdsErros;
    data::MemTable cdsLog;
    db::Query qryLocalizaTitulo;

private:
    std::unique_ptr<ui::Form> window_;
    ui::RadioGroup* layout_;
    ui::ProgressBar* progress_;
};

}  // namespace korva::host
