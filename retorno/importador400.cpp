#include "retorno/importador400.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/ui/controls.h"
#include "retorno/conferencia.h"
#include "retorno/consulta.h"

namespace korva::retorno {
namespace {

void GravaData(data::Field& f, std::string_view texto, Coluna coluna) {
    f.Clear();
    ConfereDigitos(texto, "Data", coluna);
    if (auto d = DataDDMMAA(texto)) f.SetAsDateTime(*d);
}

bool EhTrailer(std::string_view linha) { return utf8::Trim(utf8::Left(linha, 1)) == "9"; }

bool EhDetalhe(std::string_view linha, std::string_view tipos) {
    const std::string_view tipo = utf8::Trim(utf8::Left(linha, 1));
    return tipo.size() == 1 && tipos.find(tipo[0]) != std::string_view::npos;
}

// Steps of one detail record, in the order every CNAB 400 importer keeps: the
// account lookup takes the title found, the reasons read the occurrence
// already written, the completion needs every column above, the liquidation
// test reads the occurrence back from the row.
void ImportaRegistro(Registro& r, const std::string& credito_cabecalho) {
    const Retorno400& l = r.leiaute;
    TF_ArquivoRetornoDetalhe& f = r.form;
    data::DataSet& ds = *f.cdsRetorno;
    const std::string_view linha = r.linha;

    ds.Append();
    switch (l.codigo_empresa) {
    case CodigoEmpresa::Limpa:
        ds.FieldByName("CODIGO_EMPRESA_BANCO").Clear();
        break;
    case CodigoEmpresa::Numero:
        ds.FieldByName("CODIGO_EMPRESA_BANCO").SetAsFloat(Numero(linha, l.codigo_empresa_coluna));
        break;
    case CodigoEmpresa::NaoGrava:
        break;
    }
    ds.FieldByName("SEU_NUMERO").SetAsString(Texto(linha, l.seu_numero));

    const double chave_titulo = Numero(linha, l.chave_titulo);
    const std::string nosso_numero = Texto(linha, l.nosso_numero);
    ds.FieldByName("NOSSO_NUMERO").SetAsString(nosso_numero);

    r.titulo = f.LocalizaTitulo(nosso_numero, l.bancos.titulo, chave_titulo, 0);
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(r.titulo);

    r.conta = Numero(linha, l.chave_conta);
    const double numero_conta = Numero(linha, l.numero_conta);
    const std::string identificacao = Texto(linha, l.identificacao);
    r.caucionada = 0;
    f.LocalizaContaCorrente(identificacao, r.conta, l.bancos.conta, numero_conta, r.titulo,
                            r.conta_original, r.caucionada, 0);
    ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(r.conta);
    ds.FieldByName("SEQUENCIAL_CONTA_ORIGINAL").SetAsFloat(r.conta_original);

    ds.FieldByName("CODIGO_OCORRENCIA").SetAsFloat(Numero(linha, l.ocorrencia));

    data::Field& movimento = ds.FieldByName("DATA_MOVIMENTO");
    GravaData(movimento, Bruto(linha, l.data_ocorrencia), l.data_ocorrencia);
    if (l.data_operacao) ds.FieldByName("DATA_OPERACAO").SetValue(movimento.Value());

    if (l.despesa.Existe()) {
        data::Field& despesa = ds.FieldByName("VALOR_DESPESA");
        despesa.SetAsFloat(Valor(linha, l.despesa));
        if (l.despesa_soma.Existe()) despesa.SetAsFloat(despesa.AsFloat() + Valor(linha, l.despesa_soma));
    }
    ds.FieldByName("VALOR_PAGO").SetAsFloat(Valor(linha, l.valor_pago));

    const Coluna coluna_credito =
        r.caucionada == 1 && l.credito_caucionada.Existe() ? l.credito_caucionada : l.credito;
    std::string credito = Texto(linha, coluna_credito);
    Coluna origem = coluna_credito;
    if (credito.empty() && l.credito_do_cabecalho) {
        credito = credito_cabecalho;
        origem = l.cabecalho_credito;
    }
    GravaData(ds.FieldByName("DATA_CREDITO"), credito, origem);

    data::Field& motivo = ds.FieldByName("MOTIVO_REJEICAO");
    if (l.motivos.forma == FormaMotivo::Nenhuma) {
        motivo.Clear();
    } else {
        const int ocorrencia = static_cast<int>(ds.FieldByName("CODIGO_OCORRENCIA").AsFloat());
        motivo.SetAsString(DecodificaMotivos(l.motivos, linha, ocorrencia));
    }
    ds.FieldByName("LINHA").SetAsFloat(Numero(linha, l.linha));

    f.PreencheDetalheRetorno(true, true, r.conta, r.conta_original, r.titulo, true, true, true);

    ds.FieldByName("EXECUTA_RET_INSTRUCAO").SetAsInteger(1);
    const int ocorrencia = static_cast<int>(ds.FieldByName("CODIGO_OCORRENCIA").AsInteger());
    const bool liquida =
        l.ocorrencias_liquidam.empty()
            ? f.InstrucaoLiquidaTitulo(ocorrencia, l.bancos.liquidacao) > 0
            : std::find(l.ocorrencias_liquidam.begin(), l.ocorrencias_liquidam.end(), ocorrencia) !=
                  l.ocorrencias_liquidam.end();
    if (liquida) ds.FieldByName("EXECUTA_MOV_BANCARIO").SetAsInteger(1);
    ds.Post();

    if (l.apos_gravar) l.apos_gravar(r);
}

}  // namespace

void ImportaRetorno400(TF_ArquivoRetornoDetalhe** form, const Retorno400& l) {
    auto F = [form]() -> TF_ArquivoRetornoDetalhe& { return **form; };

    if (!F().ValidaNomeArquivoRetorno(F().NomeArquivoRetorno, l.bancos.arquivo)) {
        F().Mensagem(std::string(l.msg_nome_arquivo) + "\r" + std::string(kVerifiquePrefixos),
                     kMensagemAdvertencia);
        throw Abort();
    }

    const TextFileReader arquivo(F().NomeArquivoRetorno);
    F().ProgressaoImportacao->SetPosition(0);
    F().ProgressaoImportacao->SetMax(static_cast<int>(arquivo.LineCount()));

    const int item = F().rgLayout->ItemIndex();
    if (item == kLayoutCNAB240Febraban) {
        F().Mensagem(l.msg_layout, kMensagemAdvertencia);
        return;
    }
    if (item != kLayoutCNAB400 && !(item == kLayoutCNAB444 && l.le_cnab444)) return;

    const std::size_t tamanho = item == kLayoutCNAB444 ? 444 : 400;
    const CacheConsultas consultas;
    ConferenciaRetorno conferencia(form, l.procedimento, arquivo);
    std::string credito_cabecalho;
    for (std::size_t i = 0; i < arquivo.LineCount(); ++i) {
        const std::string linha = arquivo.Line(i);
        F().ProgressaoImportacao->StepBy(1);
        if (l.cabecalho_credito.Existe() && utf8::Trim(utf8::Left(linha, 2)) == "02")
            credito_cabecalho = Texto(linha, l.cabecalho_credito);
        if (EhTrailer(linha)) conferencia.Trailer();
        if (!EhDetalhe(linha, l.tipos_detalhe) || !conferencia.Aceita(i, tamanho)) continue;
        conferencia.Guarda(i, [&] {
            Registro r{.form = F(), .leiaute = l, .linha = linha, .numero_linha = static_cast<int>(i + 1)};
            ImportaRegistro(r, credito_cabecalho);
        });
    }
    conferencia.Conclui();
}

}  // namespace korva::retorno
