#include "retorno/importador240.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/ui/controls.h"
#include "retorno/importador.h"

namespace korva::retorno {
namespace {

constexpr Coluna kTipoRegistro{8, 1};
constexpr Coluna kSegmento{14, 1};
constexpr Coluna kCreditoLote{200, 8};  // batch header

// Segment T.
constexpr Coluna kOcorrencia{16, 2};
constexpr Coluna kSeuNumero{106, 25};  // the company's identification of the title
constexpr Coluna kChaveConta{106, 10};
constexpr Coluna kChaveTitulo{116, 15};

// Segment U.
constexpr Coluna kValorPago{78, 15};
constexpr Coluna kDespesa{108, 15};
constexpr Coluna kMovimento{138, 8};
constexpr Coluna kCredito{146, 8};

bool Contem(std::span<const int> ocorrencias, int ocorrencia) {
    return std::find(ocorrencias.begin(), ocorrencias.end(), ocorrencia) != ocorrencias.end();
}

// What a segment T leaves for the segment U that completes its row.
struct SegmentoT {
    bool pendente = false;  // posted, and no segment U has completed it yet
    int registro = 0;       // its row's RecNo
    double titulo = 0;
    double conta = 0;
    double conta_original = 0;
    double caucionada = 0;
};

class Leitor240 {
public:
    Leitor240(const Retorno240& l, double banco) : l_(l), banco_(banco) {}

    void Linha(TF_ArquivoRetornoDetalhe& f, std::string_view linha) {
        const std::string tipo = Texto(linha, kTipoRegistro);
        if (tipo == "1") credito_lote_ = Texto(linha, kCreditoLote);
        if (tipo != "3") return;
        const std::string segmento = Texto(linha, kSegmento);
        // Other segments (Y, R...) carry nothing the return rows hold.
        if (segmento == "T") {
            T(f, linha);
        } else if (segmento == "U") {
            U(f, linha);
        }
    }

private:
    void T(TF_ArquivoRetornoDetalhe& f, std::string_view linha) {
        data::DataSet& ds = *f.cdsRetorno;
        t_ = SegmentoT{};
        ds.Append();
        ++segmentos_;

        ds.FieldByName("SEU_NUMERO").SetAsString(Texto(linha, kSeuNumero));
        const double chave_titulo = Numero(linha, kChaveTitulo);
        const std::string nosso_numero = Texto(linha, l_.nosso_numero);
        ds.FieldByName("NOSSO_NUMERO").SetAsString(nosso_numero);

        const double titulo = f.LocalizaTitulo(nosso_numero, banco_, chave_titulo, 0);
        ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(titulo);

        double conta = Numero(linha, kChaveConta);
        double conta_original = 0, caucionada = 0;
        f.LocalizaContaCorrente(Texto(linha, kSeuNumero), conta, banco_, Numero(linha, l_.numero_conta), titulo,
                                conta_original, caucionada, 0);
        ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(conta);
        ds.FieldByName("SEQUENCIAL_CONTA_ORIGINAL").SetAsFloat(conta_original);

        ds.FieldByName("CODIGO_OCORRENCIA").SetAsFloat(Numero(linha, kOcorrencia));
        ds.FieldByName("LINHA").SetAsFloat(segmentos_);
        // The amount comes with the segment U; the completion reads it now.
        ds.FieldByName("VALOR_PAGO").SetAsFloat(0);

        f.PreencheDetalheRetorno(true, true, conta, conta_original, titulo, true, true, true);
        FlagsInstrucao(ds, l_.liquidam_t);
        ds.Post();
        t_ = {.pendente = true,
              .registro = ds.RecNo(),
              .titulo = titulo,
              .conta = conta,
              .conta_original = conta_original,
              .caucionada = caucionada};
    }

    // A segment U completes only the row of its own segment T: after a
    // segment T the guard cancelled, or with none before it, it would
    // overwrite another title's row.
    void U(TF_ArquivoRetornoDetalhe& f, std::string_view linha) {
        if (!t_.pendente) throw Error("segmento U sem o seu segmento T");
        t_.pendente = false;
        data::DataSet& ds = *f.cdsRetorno;
        if (ds.RecNo() != t_.registro) ds.SetRecNo(t_.registro);
        ds.Edit();

        data::Field& movimento = ds.FieldByName("DATA_MOVIMENTO");
        GravaData(movimento, Bruto(linha, kMovimento), FormatoData::DDMMAAAA, kMovimento);
        ds.FieldByName("VALOR_DESPESA").SetAsFloat(Valor(linha, kDespesa));
        ds.FieldByName("VALOR_PAGO").SetAsFloat(Valor(linha, kValorPago));
        data::Field& credito = ds.FieldByName("DATA_CREDITO");
        GravaData(credito, Bruto(linha, kCredito), FormatoData::DDMMAAAA, kCredito);
        // A pledged account is credited on the occurrence date, else on the batch's.
        if (t_.caucionada == 1) {
            if (!movimento.IsNull()) {
                credito.SetValue(movimento.Value());
            } else if (credito_lote_ != "00000000") {
                if (auto d = DataDoCabecalho(credito_lote_, FormatoData::DDMMAAAA)) credito.SetAsDateTime(*d);
            }
        }
        ds.FieldByName("MOTIVO_REJEICAO").SetAsString("");
        ds.FieldByName("LINHA").SetAsFloat(segmentos_);

        f.PreencheDetalheRetorno(true, true, t_.conta, t_.conta_original, t_.titulo, true, true, true);
        FlagsInstrucao(ds, l_.liquidam_u);
        ds.Post();
    }

    // The bank-movement flag is only ever set, never set back.
    static void FlagsInstrucao(data::DataSet& ds, std::span<const int> liquidam) {
        ds.FieldByName("EXECUTA_RET_INSTRUCAO").SetAsInteger(1);
        const int ocorrencia = static_cast<int>(ds.FieldByName("CODIGO_OCORRENCIA").AsInteger());
        if (Contem(liquidam, ocorrencia)) ds.FieldByName("EXECUTA_MOV_BANCARIO").SetAsInteger(1);
    }

    const Retorno240& l_;
    const double banco_;
    std::string credito_lote_;
    int segmentos_ = 0;
    SegmentoT t_;
};

}  // namespace

void ImportaRetorno240(TF_ArquivoRetornoDetalhe** form, double banco, LeiauteRetorno240 leiaute) {
    TF_ArquivoRetornoDetalhe& formulario = FormularioRetorno(form);
    const int item = formulario.rgLayout->ItemIndex();
    const Retorno240 l = leiaute(banco, item);
    VerificaNomeArquivo(formulario, banco, l.msg_nome_arquivo);
    const TextFileReader arquivo = AbreArquivoRetorno(formulario);
    if (item != kLayoutCNAB240Febraban && item != kLayoutCNAB400) return;

    Leitor240 leitor(l, banco);
    // A sender that strips trailing blanks leaves short lines: read with them.
    const FormaRegistros forma{
        .tamanho = 240,
        .curta = LinhaCurta::Completa,
        .detalhe = [](std::string_view linha) { return Texto(linha, kTipoRegistro) == "3"; },
        .trailer = [](std::string_view linha) { return Texto(linha, kTipoRegistro) == "9"; },
    };
    LeRegistros(form, arquivo, l.procedimento, forma,
                [&](TF_ArquivoRetornoDetalhe& f, std::string_view linha, int) { leitor.Linha(f, linha); });
}

}  // namespace korva::retorno
