#include "retorno/importador240.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/ui/controls.h"
#include "retorno/importador.h"

namespace korva::retorno {
namespace {

constexpr Coluna kLote{4, 4};
constexpr Coluna kTipoRegistro{8, 1};
constexpr Coluna kNumeroRegistro{9, 5};  // the record's number within its batch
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

// The last column a reading of these fields uses.
std::size_t UltimaColuna(std::initializer_list<Coluna> campos) {
    int fim = 0;
    for (const Coluna& c : campos)
        if (c.Existe()) fim = std::max(fim, c.Fim());
    return static_cast<std::size_t>(fim);
}

bool Contem(std::span<const int> ocorrencias, int ocorrencia) {
    return std::find(ocorrencias.begin(), ocorrencias.end(), ocorrencia) != ocorrencias.end();
}

constexpr std::string_view kSemU = "segmento T sem o seu segmento U";

// Where a detail record stands: its line, its batch and its number there.
struct Posicao {
    std::size_t linha = 0;  // 0-based
    std::string lote;
    std::string numero;  // as written
    std::string Texto() const { return "lote " + lote + ", registro " + numero; }
    std::string Linha() const { return fmt::IntToStr(static_cast<std::int64_t>(linha + 1)); }
};

// What a segment T leaves for the segment U that completes its row.
struct SegmentoT {
    bool pendente = false;  // posted, and no segment U has completed it yet
    int registro = 0;       // its row's RecNo
    Posicao posicao;
    double titulo = 0;
    double conta = 0;
    double conta_original = 0;
    double caucionada = 0;
};

class Leitor240 {
public:
    Leitor240(const Retorno240& l, double banco, ConferenciaRetorno& conferencia)
        : l_(l),
          banco_(banco),
          conferencia_(conferencia),
          // Every field a segment's reading takes belongs here, the unit's own too.
          alcance_t_(UltimaColuna({kTipoRegistro, kSegmento, kOcorrencia, kSeuNumero, kChaveConta, kChaveTitulo,
                                   l.nosso_numero, l.numero_conta})),
          alcance_u_(UltimaColuna({kTipoRegistro, kSegmento, kValorPago, kDespesa, kMovimento, kCredito})) {}

    // The last column the reading of a detail line uses.
    std::size_t Alcance(std::string_view linha) const {
        const std::string_view segmento = Bruto(linha, kSegmento);
        if (segmento == "T") return alcance_t_;
        if (segmento == "U") return alcance_u_;
        return static_cast<std::size_t>(kSegmento.Fim());
    }

    void Linha(TF_ArquivoRetornoDetalhe& f, std::string_view linha, int numero_linha) {
        const std::string tipo = Texto(linha, kTipoRegistro);
        const std::string segmento = tipo == "3" ? Texto(linha, kSegmento) : std::string();
        // A title's segment U comes before its batch ends and before the next
        // title.
        if (tipo != "3" || segmento == "T") DescartaT(f, kSemU);
        if (tipo == "1") credito_lote_ = Texto(linha, kCreditoLote);
        const std::size_t i = static_cast<std::size_t>(numero_linha - 1);
        // Other segments carry nothing the return rows hold; a title's U
        // follows them in its numbering.
        if (segmento == "T") {
            T(f, linha, i);
        } else if (segmento == "U") {
            U(f, linha, i);
        } else if (tipo == "3") {
            anterior_ = PosicaoDe(linha, i);
        }
    }

    // The end of the file: a segment T still waiting has lost its U.
    void Fim(TF_ArquivoRetornoDetalhe& f) { DescartaT(f, kSemU); }

private:
    void T(TF_ArquivoRetornoDetalhe& f, std::string_view linha, std::size_t i) {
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
        anterior_ = PosicaoDe(linha, i);
        t_ = {.pendente = true,
              .registro = ds.RecNo(),
              .posicao = anterior_,
              .titulo = titulo,
              .conta = conta,
              .conta_original = conta_original,
              .caucionada = caucionada};
    }

    // A segment U completes only the row of its own segment T: after a
    // segment T the guard cancelled, or with none before it, it would
    // overwrite another title's row. Its own is the one pending in its batch,
    // and it is numbered one past the record right before it there, as banks
    // number a batch: the T itself, or an optional segment between them
    // (T Y U). A U out of that order (T1 T2 U1 U2) would put its amount on
    // another title, so it goes, and the T it does not complete with it.
    void U(TF_ArquivoRetornoDetalhe& f, std::string_view linha, std::size_t i) {
        if (!t_.pendente) throw Error("segmento U sem o seu segmento T");
        const Posicao u = PosicaoDe(linha, i);
        const Posicao& t = t_.posicao;
        if (u.lote != t.lote || anterior_.lote != u.lote || !Seguinte(anterior_.numero, u.numero)) {
            std::string erro = "segmento U fora de ordem (" + u.Texto() + "): o segmento T antes dele, da linha " +
                               t.Linha() + ", é o " + t.Texto();
            if (anterior_.linha != t.linha)
                erro += ", e o registro antes dele, da linha " + anterior_.Linha() + ", é o " + anterior_.Texto();
            DescartaT(f, "o segmento U da linha " + u.Linha() + " (" + u.Texto() + ") não é o seu (" + t.Texto() + ")");
            throw Error(erro);
        }
        bool completo = false;
        conferencia_.Guarda(i, [&] {
            Completa(f, linha);
            completo = true;
        });
        // The row as the T posted it would settle the title at zero.
        if (!completo)
            DescartaT(f, "o seu segmento U, da linha " + u.Linha() + ", foi descartado");
        t_.pendente = false;
    }

    void Completa(TF_ArquivoRetornoDetalhe& f, std::string_view linha) {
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

    // A segment T's row holds no amount and no dates until its U completes
    // it; without its U, missing or dropped, it would settle the title with
    // nothing (bank 341 even flags the liquidation at the T), so it goes,
    // under the record guard of its own line.
    void DescartaT(TF_ArquivoRetornoDetalhe& f, std::string_view motivo) {
        if (!t_.pendente) return;
        t_.pendente = false;
        const std::size_t i = t_.posicao.linha;
        conferencia_.Guarda(i, [&] {
            data::DataSet& ds = *f.cdsRetorno;
            if (ds.RecNo() != t_.registro) ds.SetRecNo(t_.registro);
            ds.Delete();
            conferencia_.Descarta(i, motivo);
        });
    }

    static Posicao PosicaoDe(std::string_view linha, std::size_t i) {
        return {.linha = i, .lote = Texto(linha, kLote), .numero = Texto(linha, kNumeroRegistro)};
    }

    // Whether record number `depois` is the one right after `antes`; a number
    // that is not one follows nothing.
    static bool Seguinte(std::string_view antes, std::string_view depois) {
        const auto inteiro = [](std::string_view s) -> std::int64_t {
            if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return -1;
            return fmt::StrToInt(s);
        };
        const std::int64_t a = inteiro(antes), d = inteiro(depois);
        return a >= 0 && d == a + 1;
    }

    // The bank-movement flag is only ever set, never set back.
    static void FlagsInstrucao(data::DataSet& ds, std::span<const int> liquidam) {
        ds.FieldByName("EXECUTA_RET_INSTRUCAO").SetAsInteger(1);
        const int ocorrencia = static_cast<int>(ds.FieldByName("CODIGO_OCORRENCIA").AsInteger());
        if (Contem(liquidam, ocorrencia)) ds.FieldByName("EXECUTA_MOV_BANCARIO").SetAsInteger(1);
    }

    const Retorno240& l_;
    const double banco_;
    ConferenciaRetorno& conferencia_;
    const std::size_t alcance_t_;
    const std::size_t alcance_u_;
    std::string credito_lote_;
    int segmentos_ = 0;
    SegmentoT t_;
    Posicao anterior_;  // the last detail record read: the pending T's U follows it
};

}  // namespace

void ImportaRetorno240(TF_ArquivoRetornoDetalhe** form, double banco, LeiauteRetorno240 leiaute) {
    TF_ArquivoRetornoDetalhe& formulario = FormularioRetorno(form);
    const int item = formulario.rgLayout->ItemIndex();
    const Retorno240 l = leiaute(banco, item);
    VerificaNomeArquivo(formulario, banco, l.msg_nome_arquivo);
    const TextFileReader arquivo = AbreArquivoRetorno(formulario);
    if (item != kLayoutCNAB240Febraban && item != kLayoutCNAB400) return;

    ConferenciaRetorno conferencia(form, l.procedimento, arquivo);
    Leitor240 leitor(l, banco, conferencia);
    // A sender that strips trailing blanks leaves short lines: read with
    // them, as long as they reach the fields read.
    const FormaRegistros forma{
        .tamanho = 240,
        .alcance = [&leitor](std::string_view linha) { return leitor.Alcance(linha); },
        // The detail records of the layout are the segments it reads; others
        // (Y, R...) carry nothing the rows hold. A file of none of them
        // (segment letters in lower case) reads nothing, and the warning says so.
        .detalhe =
            [](std::string_view linha) {
                const std::string_view segmento = Bruto(linha, kSegmento);
                return Texto(linha, kTipoRegistro) == "3" && (segmento == "T" || segmento == "U");
            },
        .trailer = [](std::string_view linha) { return Texto(linha, kTipoRegistro) == "9"; },
        // A title's segments U belong to the segment T before them.
        .abre = [](std::string_view linha) { return Bruto(linha, kSegmento) == "T"; },
    };
    LeRegistros(form, arquivo, conferencia, forma, [&](TF_ArquivoRetornoDetalhe& f, std::string_view linha, int n) {
        leitor.Linha(f, linha, n);
    });
    leitor.Fim(**form);
    conferencia.Conclui();
}

}  // namespace korva::retorno
