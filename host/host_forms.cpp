#include "host/host_forms.h"

#include "host/legado_sql.h"
#include "host/localiza_titulo_sql.h"
#include "host/sacador_sql.h"

#include "host/table_file.h"

namespace korva::host {

namespace {

using data::FieldType;

// The columns of KORVA_FIN.ARQUIVO_RETORNO that the import writes, with the
// types of the table.
void DefineArquivoRetorno(data::MemTable& t) {
    static const std::pair<const char*, FieldType> columns[] = {
        {"SEU_NUMERO", FieldType::String},
        {"NOSSO_NUMERO", FieldType::String},
        {"NOSSO_NUMERO_CORRESPONDENTE", FieldType::String},
        {"CODIGO_EMPRESA_BANCO", FieldType::String},
        {"IDENTIFICACAO_EMPRESA", FieldType::String},
        {"SEQUENCIAL_TITULO_RECEBER", FieldType::Float},
        {"SEQUENCIAL_CONTA_CORRENTE", FieldType::Float},
        {"SEQUENCIAL_CONTA_ORIGINAL", FieldType::Float},
        {"CODIGO_OCORRENCIA", FieldType::Float},
        {"DESCRICAO_OCORRENCIA", FieldType::String},
        {"DATA_MOVIMENTO", FieldType::DateTime},
        {"DATA_OPERACAO", FieldType::DateTime},
        {"DATA_CREDITO", FieldType::DateTime},
        {"DATA_VENCIMENTO", FieldType::DateTime},
        {"VENCIDO", FieldType::Int32},
        {"VALOR_TITULO", FieldType::Float},
        {"VALOR_PAGO", FieldType::Float},
        {"VALOR_DESPESA", FieldType::Float},
        {"VALOR_DESCONTO", FieldType::Float},
        {"VALOR_ACRESCIMO", FieldType::Float},
        {"VALOR_ENCARGOS", FieldType::Float},
        {"VALOR_BRUTO", FieldType::Float},
        {"VALOR_ABERTO", FieldType::Float},
        {"VALOR_LIQUIDAR_RETORNO", FieldType::String},
        {"CARTEIRA_BANCO", FieldType::Float},
        {"CARTEIRA_TITULO", FieldType::Float},
        {"TIPO_COBRANCA1", FieldType::Float},
        {"TIPO_COBRANCA2", FieldType::Float},
        {"MOTIVO_REJEICAO", FieldType::String},
        {"OBS_IMPORTACAO", FieldType::String},
        {"LINHA", FieldType::Float},
        {"EXECUTA_RET_INSTRUCAO", FieldType::Int32},
        {"EXECUTA_MOV_BANCARIO", FieldType::Int32},
        {"CODIGO_EMPRESA", FieldType::Float},
        {"NUMERO_TITULO", FieldType::String},
        {"CONTA_ACRESCIMO1", FieldType::Float},
        {"CONTA_DESCONTO1", FieldType::Float},
        {"CODIGO_TIPO_BAIXA", FieldType::Float},
        {"CODIGO_HISTORICO", FieldType::Float},
        {"CODIGO_ESPECIE_MOVIMENTO", FieldType::String},
        {"ATUALIZA_NOSSO_NUMERO", FieldType::Int32},
        {"NUMERO_CONTA_CORRENTE", FieldType::String},
        {"DIGITO_CONTA_CORRENTE", FieldType::String},
        {"NUMERO_AGENCIA", FieldType::String},
        {"DIGITO_AGENCIA", FieldType::String},
    };
    for (const auto& [name, type] : columns) t.FieldDefs().Add(name, type);
}

}  // namespace

void PrepareLayout(ui::RadioGroup& group, int item) {
    group.SetItems({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"});
    group.SetItemIndex(item);
    group.SetEnabled(false);
}

RemessaForm::RemessaForm(db::Connection& conn)
    : Q_BradescoRegistro7(&conn),
      Q_ArquivoReal(&conn),
      Q_ArquivoItau(&conn),
      window_(ui::CreateForm<ui::Form>(nullptr, "F_ArquivoRemessaDetalhe", "TF_ArquivoRemessaDetalhe")) {
    window_->SetCaption("Geração do Arquivo Remessa");
    layout_ = window_->Add<ui::RadioGroup>("rgLayout");
    layout_->SetCaption(" Layout do Arquivo  ");
    PrepareLayout(*layout_, kLayoutCNAB400);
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
}

void RemessaForm::OpenOwnQueries(double sequencial_remessa) {
    for (db::Query* q : {&Q_ArquivoReal, &Q_ArquivoItau}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_REMESSA").SetAsFloat(sequencial_remessa);
        q->Open();
    }
}

RemessaForm::~RemessaForm() = default;

void RemessaForm::LoadTitles(const std::string& path, Encoding encoding) { LoadTableFile(path, titulos, encoding); }

RetornoForm::RetornoForm(db::Connection& conn)
    : qryLocalizaTitulo(&conn),
      window_(ui::CreateForm<ui::Form>(nullptr, "F_ArquivoRetornoDetalhe", "TF_ArquivoRetornoDetalhe")) {
    window_->SetCaption("Importação do Arquivo Retorno");
    layout_ = window_->Add<ui::RadioGroup>("rgLayout");
    layout_->SetCaption("Layout do Arquivo");
    PrepareLayout(*layout_, kLayoutCNAB400);
    progress_ = window_->Add<ui::ProgressBar>("ProgressaoImportacao");

    cdsRetorno.SetName("cdsRetorno");
    DefineArquivoRetorno(cdsRetorno);
    cdsRetorno.CreateDataSet();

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
    cdsLog.Append();
    cdsLog.FieldByName("ID_LOG_RETORNO").SetAsFloat(1);
    cdsLog.FieldByName("SEQUENCIAL_RETORNO").SetAsFloat(1);
    cdsLog.FieldByName("DATA_LOG").SetAsDateTime(fmt::Now());
    cdsLog.Post();

    qryLocalizaTitulo.SetName("qryLocalizaTitulo");
    qryLocalizaTitulo.SQL().SetText(kSqlLocalizaTitulo);

    form.cdsRetorno = &cdsRetorno;
    form.cdsErros = &cdsErros;
    form.cdsLog = &cdsLog;
    form.qryLocalizaTitulo = &qryLocalizaTitulo;
    form.rgLayout = layout_;
    form.ProgressaoImportacao = progress_;
}

RetornoForm::~RetornoForm() = default;

}  // namespace korva::host
