#pragma once
// The host's return-import form as the return importers see it. The host
// creates and owns the form and every component on it: it opens the three
// datasets on the return being edited, defines the title query, sets the file
// name, the return header's bank and account and the layout item, then calls
// an import export with the address of its variable holding the form. An
// importer reads the form through that variable at each access, appends and
// completes rows of cdsRetorno (and cdsErros), moves the progress bar and
// sets and opens the title query; it never frees, closes, saves or commits
// anything of the form. Saving and processing the rows stay with the host.
//
// Both the host and the library compile this header. The return routines are
// defined by the library (retorno/); the host only builds the form.
#include <string>
#include <string_view>

// The layout items of rgLayout and the kinds of Mensagem are the ones the
// remittance form declares: one set of constants for both host forms.
#include "include/korva/remessa_form.h"

namespace korva::data {
class DataSet;
}
namespace korva::db {
class Query;
}
namespace korva::ui {
class RadioGroup;
class ProgressBar;
}

namespace korva {

class TF_ArquivoRetornoDetalhe {
public:
    // The rows of KORVA_FIN.ARQUIVO_RETORNO of the return being edited, one per
    // detail record; open, positioned anywhere. Importers append, write, post
    // or cancel; PreencheDetalheRetorno edits the current row. Besides the
    // table's columns it carries IDENTIFICADOR_TITULO_BANCO (text), the title
    // key a factoring house sends, which its importer writes.
    data::DataSet* cdsRetorno = nullptr;
    // The return's KORVA_FIN.LOG_RETORNO_ERRO rows; some importers append one.
    data::DataSet* cdsErros = nullptr;
    // The return's KORVA_FIN.LOG_RETORNO row; its ID_LOG_RETORNO goes into error rows.
    data::DataSet* cdsLog = nullptr;
    // The host's title query (tag /*PRG #7885*/, parameters
    // sequencial_titulo_receber, sequencial_conta_corrente,
    // SEQUENCIAL_CONTA_ORIGINAL, CARTEIRA_BANCO). PreencheDetalheRetorno closes
    // it, sets its parameters and opens it once a row, and leaves it open.
    db::Query* qryLocalizaTitulo = nullptr;
    // "Layout do Arquivo": only the item index is read (kLayout*).
    ui::RadioGroup* rgLayout = nullptr;
    // Position 0 and maximum = lines of the file, then one step a line read.
    ui::ProgressBar* ProgressaoImportacao = nullptr;
    // Full path of the return file.
    std::string NomeArquivoRetorno;
    // The return header's bank code (occurrence translation) and account
    // (SEQUENCIAL_CONTA_CORRENTE, 0 for none: the per-account file-name check).
    double CodigoBancoRetorno = 0;
    double ContaCorrenteRetorno = 0;

    // --- return routines (library) -------------------------------------------
    // Every routine runs its statements on the library's connection, each on a
    // query of its own freed also on failure; a failing statement raises.

    // True when the file may be read: the account does not ask for the check,
    // or the name carries the prefix and extension of the bank or the account.
    bool ValidaNomeArquivoRetorno(const std::string& NomeArquivo, double Banco);
    // True when the file-name check is to be made for this account.
    bool ValidaPrefixoExtensaoConta(double ContaCorrente);
    // The system's instruction for a bank occurrence: 0 when the bank does not
    // have the occurrence, -1 when the statement gives no row.
    int TrocaInstrucaoRetorno(int Instrucao, int Banco);
    // Greater than 0 when the occurrence liquidates the title.
    int InstrucaoLiquidaTitulo(int Ocorrencia, int Banco);
    // The account key and the electronic-return setting of a bank and account
    // number (0: any account of the bank); 0 and empty when none matches.
    void ParametrosRetornoBanco(double& ContaCorrente, std::string& RetornoCobrancaEletronica,
                                double Banco, double NumeroConta);
    // A modal message box of kind Tipo (kMensagem*); the button pressed (kBotao*).
    int Mensagem(std::string_view Texto, unsigned char Tipo);

    // The title of a record: by key, then by the bank's number (digits with
    // bank and account, printed form, digits with bank); 0 when none.
    double LocalizaTitulo(const std::string& NossoNumero, double Banco, double ChaveTitulo,
                          double ContaCorrente);
    // The title a factoring house knows by its identifier; 0 when none.
    double LocalizaTituloPorIdentificador(double Banco, double Identificador);
    // The account of a record. ContaCorrente enters with the key read from the
    // file and leaves with the settlement account; ContaOriginal is the
    // account matched and CobrancaCaucionada its pledged-collection flag
    // (all 0 when no account is found).
    void LocalizaContaCorrente(const std::string& IdentificacaoEmpresa, double& ContaCorrente,
                               double Banco, double NumeroConta, double ChaveTitulo,
                               double& ContaOriginal, double& CobrancaCaucionada,
                               double CarteiraBanco);
    // Completes the current cdsRetorno row from the title query (due date,
    // occurrence text, accounting codes, the amount split, account and
    // agency); leaves it unposted. True when title and account were found.
    bool PreencheDetalheRetorno(bool PreencheDescricao, bool PreencheContabil, double ContaCorrente,
                                double ContaOriginal, double Titulo, bool PreencheValores,
                                bool PreencheConta, bool PreencheAgencia);
};

}  // namespace korva
