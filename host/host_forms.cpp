/*
 * Builds the two forms the host hands to a bank export. Each constructor creates a window with the
 * "Layout do Arquivo" radio group, names its datasets and queries, loads their SQL and points the
 * contract object's members at them. RemessaForm takes its titles either from a CSV file in the
 * in-memory table titulos (LoadTitles) or from the database (OpenTitles), and
 * form.qryRemessaCNAB400 points at whichever source was loaded last. RetornoForm prepares a result
 * table, an empty error table and a one-row log for an import to fill.
 */
#include "host/host_forms.h"

#include "host/legado_sql.h"
#include "host/localiza_titulo_sql.h"
#include "host/remessa_sql.h"
#include "host/sacador_sql.h"

#include "host/table_file.h"
#include "platform/db/standin/arquivo_retorno.h"

namespace korva::host {

using data::FieldType;

// The items are replaced before the index is set, so item picks from these four in the order
// listed. The control ends up disabled whatever item is chosen.
void PrepareLayout(ui::RadioGroup& group, int item) {
    group.SetItems({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"});
    group.SetItemIndex(item);
    group.SetEnabled(false);
}

namespace {

// The company's name and parameters (parameter EMPRESA), and the bank's row
// with the settings of the account (SEQUENCIAL_CONTA; 0: the bank's own).
constexpr const char* kSqlParametros = R"(SELECT /*PRG #7885*/ EMP.RAZAO_SOCIAL, EMP.NOME_FANTASIA, P.CODIGO_EMPRESA,
       P.CODIGO_HISTORICO, P.CODIGO_TIPO_BAIXA, P.METODO_JUROS, P.METODO_MULTA
  FROM KORVA_FIS.EMPRESA EMP
  JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA
 WHERE EMP.CODIGO_EMPRESA = :EMPRESA)";

// The LEFT JOIN keeps the bank's row when no account matches, as with SEQUENCIAL_CONTA 0. The
// account's columns are then null, so NVL falls back to the bank's prefix, extension and return
// setting, and VALOR_LIQUIDAR_RETORNO to 'P'. Under Oracle, TRIM of a blank value yields null, so
// a blank account setting also falls back to the bank's.
constexpr const char* kSqlBanco = R"(SELECT /*PRG #7885*/ B.CODIGO_BANCO, B.NOME,
       NVL(CC.PREFIXO_RETORNO, B.PREFIXO_RETORNO) PREFIXO_RETORNO,
       NVL(CC.EXTENSAO_RETORNO, B.EXTENSAO_RETORNO) EXTENSAO_RETORNO,
       NVL(TRIM(CC.RETORNO_COBRANCA_ELETRONICA), B.RETORNO_COBRANCA_ELETRONICA) RETORNO_COBRANCA_ELETRONICA,
       CC.VALIDA_PREFIXO_EXT_RETORNO, CC.SEQ_CONTA_CREDITO, CC.COBRANCA_CAUCIONADA,
       NVL(CC.VALOR_LIQUIDAR_RETORNO, 'P') VALOR_LIQUIDAR_RETORNO
  FROM KORVA_FIN.BANCO B
  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA
 WHERE B.CODIGO_BANCO = :CODIGO_BANCO)";

}  // namespace

RemessaForm::RemessaForm(db::Connection& conn)
    : qryRemessaCNAB400(&conn),
      Q_BradescoRegistro7(&conn),
      Q_Parametros(&conn),
      Q_Banco(&conn),
      Q_ArquivoReal(&conn),
      Q_ArquivoItau(&conn),
      window_(ui::CreateForm<ui::Form>(nullptr, "F_ArquivoRemessaDetalhe", "TF_ArquivoRemessaDetalhe")) {
    window_->SetCaption("Geração do Arquivo Remessa");
    layout_ = window_->Add<ui::RadioGroup>("rgLayout");
    layout_->SetCaption(" Layout do Arquivo  ");
    PrepareLayout(*layout_, kLayoutCNAB400);
    // Until OpenTitles runs, the contract's title query is the memtable titulos, which is empty
    // until LoadTitles fills it.
    titulos.SetName("qryRemessaCNAB400");
    form.qryRemessaCNAB400 = &titulos;
    form.rgLayout = layout_;
    Q_BradescoRegistro7.SetName("Q_BradescoRegistro7");
    Q_BradescoRegistro7.SQL().SetText(kSqlSacadorRegistro7);
    form.Q_BradescoRegistro7 = &Q_BradescoRegistro7;
    Q_ArquivoReal.SetName("Q_ArquivoReal");
    Q_ArquivoReal.SQL().SetText(kSqlArquivoReal);
    form.Q_ArquivoReal = &Q_ArquivoReal;
    Q_ArquivoItau.SetName("Q_ArquivoItau");
    Q_ArquivoItau.SQL().SetText(kSqlArquivoItau);
    form.Q_ArquivoItau = &Q_ArquivoItau;
    qryRemessaCNAB400.SetName("qryRemessaCNAB400");
    qryRemessaCNAB400.SQL().SetText(kSqlRemessaCNAB400);
    Q_Parametros.SetName("Q_Parametros");
    Q_Parametros.SQL().SetText(kSqlParametros);
    Q_Banco.SetName("Q_Banco");
    Q_Banco.SQL().SetText(kSqlBanco);
}

void RemessaForm::OpenTitles(double bank, double sequencial_remessa, double account, double company) {
    // The query is closed before its parameters change, so Open runs again with the new bank and
    // remittance rather than keeping the old result.
    qryRemessaCNAB400.Close();
    qryRemessaCNAB400.ParamByName("CODIGO_BANCO").SetAsFloat(bank);
    qryRemessaCNAB400.ParamByName("SEQUENCIAL_REMESSA").SetAsFloat(sequencial_remessa);
    qryRemessaCNAB400.Open();
    // This switches the contract from titulos to the database query. The settings and own queries
    // are opened on the same bank and remittance, so one call leaves every query consistent.
    form.qryRemessaCNAB400 = &qryRemessaCNAB400;
    OpenSettings(bank, account, company);
    OpenOwnQueries(sequencial_remessa);
}

void RemessaForm::OpenSettings(double bank, double account, double company) {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("EMPRESA").SetAsFloat(company);
    Q_Parametros.Open();
    form.Q_Parametros = &Q_Parametros;
    Q_Banco.Close();
    Q_Banco.ParamByName("CODIGO_BANCO").SetAsFloat(bank);
    Q_Banco.ParamByName("SEQUENCIAL_CONTA").SetAsFloat(account);
    Q_Banco.Open();
    form.Q_Banco = &Q_Banco;
}

void RemessaForm::OpenOwnQueries(double sequencial_remessa) {
    // The contract's pointers to these two queries were set in the constructor, so only their
    // parameter and open state change here.
    for (db::Query* q : {&Q_ArquivoReal, &Q_ArquivoItau}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_REMESSA").SetAsFloat(sequencial_remessa);
        q->Open();
    }
}

RemessaForm::~RemessaForm() = default;

void RemessaForm::LoadTitles(const std::string& path, Encoding encoding) {
    LoadTableFile(path, titulos, encoding);
    // Pointing the contract back at titulos undoes an earlier OpenTitles. Titles() then reports
    // the file's rows.
    form.qryRemessaCNAB400 = &titulos;
}

RetornoForm::RetornoForm(db::Connection& conn)
    : qryLocalizaTitulo(&conn),
      window_(ui::CreateForm<ui::Form>(nullptr, "F_ArquivoRetornoDetalhe", "TF_ArquivoRetornoDetalhe")) {
    window_->SetCaption("Importação do Arquivo Retorno");
    layout_ = window_->Add<ui::RadioGroup>("rgLayout");
    layout_->SetCaption("Layout do Arquivo");
    PrepareLayout(*layout_, kLayoutCNAB400);
    progress_ = window_->Add<ui::ProgressBar>("ProgressaoImportacao");

    // Every column of KORVA_FIN.ARQUIVO_RETORNO that an importer writes: one
    // missing would drop each record that writes it.
    cdsRetorno.SetName("cdsRetorno");
    db::standin::DefineArquivoRetorno(cdsRetorno);
    cdsRetorno.CreateDataSet();

    // cdsErros starts empty. Each MENSAGEM holds at most 500 characters.
    cdsErros.SetName("cdsErros");
    cdsErros.FieldDefs().Add("ID_LOG_RETORNO_ERRO", FieldType::Float);
    cdsErros.FieldDefs().Add("ID_LOG_RETORNO", FieldType::Float);
    cdsErros.FieldDefs().Add("LINHA", FieldType::Float);
    cdsErros.FieldDefs().Add("MENSAGEM", FieldType::String, 500);
    cdsErros.CreateDataSet();

    // The return's one log row.
    cdsLog.SetName("cdsLog");
    cdsLog.FieldDefs().Add("ID_LOG_RETORNO", FieldType::Float);
    cdsLog.FieldDefs().Add("SEQUENCIAL_RETORNO", FieldType::Float);
    cdsLog.FieldDefs().Add("DATA_LOG", FieldType::DateTime);
    cdsLog.CreateDataSet();
    // A single log row is posted before any import, with ID_LOG_RETORNO and SEQUENCIAL_RETORNO
    // both 1 and the time the form was built.
    cdsLog.Append();
    cdsLog.FieldByName("ID_LOG_RETORNO").SetAsFloat(1);
    cdsLog.FieldByName("SEQUENCIAL_RETORNO").SetAsFloat(1);
    cdsLog.FieldByName("DATA_LOG").SetAsDateTime(fmt::Now());
    cdsLog.Post();

    qryLocalizaTitulo.SetName("qryLocalizaTitulo");
    qryLocalizaTitulo.SQL().SetText(kSqlLocalizaTitulo);

    // The contract is wired only after each table has been created, so every pointer refers to a
    // dataset that is already open.
    form.cdsRetorno = &cdsRetorno;
    form.cdsErros = &cdsErros;
    form.cdsLog = &cdsLog;
    form.qryLocalizaTitulo = &qryLocalizaTitulo;
    form.rgLayout = layout_;
    form.ProgressaoImportacao = progress_;
}

RetornoForm::~RetornoForm() = default;

}  // namespace korva::host
