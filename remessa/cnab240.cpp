// FEBRABAN CNAB 240 for any bank: every record names the remittance bank of
// its row (CODIGO_BANCO_REMESSA), and banks 756, 341 and 001 write a few
// fields their own way. Item 1 ("CNAB 400") writes the same 240-character
// file with the company named by its identification at the bank in place of
// agency and account.
#include "remessa/cnab240_comum.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;
using cnab240::Pos;

std::int64_t Banco(const Remessa& r) { return r.Inteiro("CODIGO_BANCO_REMESSA"); }

// 756 and 341 leave the agreement field blank.
std::size_t PorConvenio(const Remessa& r) {
    const std::int64_t b = Banco(r);
    return b == 756 || b == 341 ? 1 : 0;
}
std::size_t PorAgencia(const Remessa& r) {
    if (r.Item() == kLayoutCNAB400) return 0;
    return Banco(r) == 341 ? 2 : 1;
}
std::size_t Por341(const Remessa& r) { return Banco(r) == 341 ? 1 : 0; }
// The title's identification at P 38-57: 756's own, 001's on item 0, and
// for every other bank the title's bank number.
std::size_t PorTitulo(const Remessa& r) {
    const std::int64_t b = Banco(r);
    if (b == 756) return 1;
    return b == 1 && r.Item() == kLayoutCNAB240Febraban ? 2 : 0;
}
std::size_t PorTotais(const Remessa& r) {
    const std::int64_t b = Banco(r);
    return b == 1 ? 1 : b == 341 ? 2 : 0;
}

// Item 1: the identification at the bank, zero-filled to the 20 positions.
constexpr std::array<Campo, 1> Identificacao(int inicio) {
    return {{{Pos(inicio), Pos(inicio + 19), 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}}}};
}
// Bank 341 on item 0: agency in 4 and account in 5, with zeros between.
constexpr std::array<Campo, 7> AgenciaConta341(int inicio, Conteudo final) {
    return {{
        {Pos(inicio), Pos(inicio), 1, lit("0")},
        {Pos(inicio + 1), Pos(inicio + 4), 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
        {Pos(inicio + 5), Pos(inicio + 5), 1, B},
        {Pos(inicio + 6), Pos(inicio + 12), 7, lit("0000000")},
        {Pos(inicio + 13), Pos(inicio + 17), 5, col("CONTA_CORRENTE"), {C(5), CZ}},
        {Pos(inicio + 18), Pos(inicio + 18), 1, B},
        {Pos(inicio + 19), Pos(inicio + 19), 1, final},
    }};
}

// The agency-and-account block at `inicio`, by item and bank.
template <int inicio, bool final_zero>
struct Agencia {
    static constexpr Conteudo final = final_zero ? lit("0") : B;
    static constexpr auto identificacao = Identificacao(inicio);
    static constexpr auto agencia = cnab240::AgenciaConta(inicio, final);
    static constexpr auto agencia341 = AgenciaConta341(inicio, final);
    static constexpr Bloco blocos[] = {identificacao, agencia, agencia341};
    static constexpr Campo campo[] = {
        {Pos(inicio), Pos(inicio + 19), 20, escolha("CODIGO_BANCO_REMESSA", PorAgencia, blocos)},
    };
};

// The agreement field at `inicio`, by bank.
template <int inicio>
struct Convenio {
    static constexpr auto convenio = cnab240::Convenio(inicio);
    static constexpr auto brancos = cnab240::Brancos(inicio, 20);
    static constexpr Bloco blocos[] = {convenio, brancos};
    static constexpr Campo campo[] = {
        {Pos(inicio), Pos(inicio + 19), 20, escolha("CODIGO_BANCO_REMESSA", PorConvenio, blocos)},
    };
};

// --- file header -------------------------------------------------------------

constexpr auto kFinalArquivo = cnab240::Brancos(172, 69);
constexpr Campo kFinalArquivo341[] = {
    {172, 225, 54, B},
    {226, 228, 3, lit("000")},
    {229, 240, 12, B},
};
constexpr Bloco kFinaisArquivo[] = {kFinalArquivo, kFinalArquivo341};
constexpr Campo kFinalArquivoPorBanco[] = {
    {172, 240, 69, escolha("CODIGO_BANCO_REMESSA", Por341, kFinaisArquivo)},
};

constexpr auto kHeaderArquivo = cnab240::HeaderArquivo(
    cnab240::kBancoDaLinha, cnab240::kInscricaoEmpresaArquivo, Convenio<33>::campo, Agencia<53, true>::campo,
    cnab240::kNomeEmpresaArquivo, cnab240::kNomeBancoArquivo, cnab240::kVersaoArquivo, kFinalArquivoPorBanco);

// --- lot header ----------------------------------------------------------------

constexpr auto kServicoBrancos = cnab240::Brancos(12, 2);
constexpr Campo kServico341[] = {
    {12, 13, 2, lit("00")},
};
constexpr Bloco kServicos[] = {kServicoBrancos, kServico341};
constexpr Campo kServico[] = {
    {12, 13, 2, escolha("CODIGO_BANCO_REMESSA", Por341, kServicos)},
};

constexpr auto kHeaderLote =
    cnab240::HeaderLote(cnab240::kBancoDaLinha, kServico, cnab240::kVersaoLote, cnab240::kInscricaoEmpresaLote,
                        Convenio<34>::campo, Agencia<54, false>::campo, cnab240::kNomeEmpresaLote);

// --- segment P -----------------------------------------------------------------

constexpr auto kAberturaP = cnab240::AberturaSegmento(cnab240::kBancoDaLinha, "P");

constexpr Campo kNossoNumero[] = {
    {38, 57, 20, col("NOSSO_NUMERO"), {C(20), U, CB}},
};
constexpr Campo kNossoNumero001[] = {
    {38, 57, 20, col("NOSSO_NUMERO"), {C(17), U, CB}},
};
constexpr Bloco kTitulos[] = {kNossoNumero, cnab240::kTitulo756, kNossoNumero001};
constexpr Campo kTitulo[] = {
    {38, 57, 20, escolha("CODIGO_BANCO_REMESSA", PorTitulo, kTitulos)},
};

constexpr auto kSegmentoP = cnab240::SegmentoP(kAberturaP, Agencia<18, false>::campo, kTitulo, cnab240::kCarteira,
                                               cnab240::kDataJurosVencimento, cnab240::kDiasProtesto);

// Bank 341 writes no portfolio, a 10-character document number, the daily
// interest amount in place of the monthly percentage and no interest or
// discount codes; each of its fields stands in its FEBRABAN place.
constexpr Campo kSegmentoP341[] = {
    {1, 17, 17, bloco(kAberturaP)},
    {18, 37, 20, bloco(Agencia<18, false>::campo)},
    {38, 57, 20, bloco(kNossoNumero)},
    {58, 62, 5, lit("00000")},
    {63, 77, 15, col("NUMERO_TITULO"), {C(10), U, CB}},
    {78, 117, 40, bloco(cnab240::kVencimentoEmissao)},
    {118, 118, 1, lit("0")},
    {119, 126, 8, bloco(cnab240::kDataJurosVencimento)},
    {127, 141, 15, col("VALOR_MORA_DIARIA"), {CZ}},
    {142, 142, 1, lit("0")},
    {143, 220, 78, bloco(cnab240::kDescontoSeuNumero)},
    {221, 221, 1, calc("DIAS_PROTESTO", cnab240::CodigoProtesto)},
    {222, 223, 2, bloco(cnab240::kDiasProtesto)},
    {224, 224, 1, lit("0")},
    {225, 227, 3, B},
    {228, 239, 12, lit("000000000000")},
    {240, 240, 1, B},
};
constexpr Bloco kSegmentosP[] = {kSegmentoP, kSegmentoP341};
constexpr Campo kSegmentoPPorBanco[] = {
    {1, 240, 240, escolha("CODIGO_BANCO_REMESSA", Por341, kSegmentosP)},
};

// --- segment Q -----------------------------------------------------------------

constexpr Campo kNomePagador341[] = {
    {34, 63, 30, col("RAZAO_SOCIAL_CLIENTE"), {C(30), U, CB, R}},
    {64, 73, 10, B},
};
constexpr Bloco kNomesPagador[] = {cnab240::kNomePagador40, kNomePagador341};
constexpr Campo kNomePagador[] = {
    {34, 73, 40, escolha("CODIGO_BANCO_REMESSA", Por341, kNomesPagador)},
};

constexpr auto kCorrespondente = cnab240::Correspondente(cnab240::kNossoNumeroCorrespondente);
constexpr Campo kCorrespondente341[] = {
    {210, 212, 3, lit("000")},
    {213, 240, 28, B},
};
constexpr Bloco kCorrespondentes[] = {kCorrespondente, kCorrespondente341};
constexpr Campo kCorrespondentePorBanco[] = {
    {210, 240, 31, escolha("CODIGO_BANCO_REMESSA", Por341, kCorrespondentes)},
};

constexpr auto kAberturaQ = cnab240::AberturaSegmento(cnab240::kBancoDaLinha, "Q");
constexpr auto kSegmentoQ = cnab240::SegmentoQ(kAberturaQ, kNomePagador, kCorrespondentePorBanco);

// --- segment R and the trailers ------------------------------------------------

constexpr auto kAberturaR = cnab240::AberturaSegmento(cnab240::kBancoDaLinha, "R");
constexpr auto kSegmentoR = cnab240::SegmentoR(kAberturaR, cnab240::kDataMultaVencimento);

constexpr auto kTotais001 = cnab240::Brancos(24, 217);
constexpr Campo kTotais341[] = {
    {24, 69, 46, bloco(cnab240::kTotaisSimplesVinculada)},
    {70, 115, 46, Z},
    {116, 123, 8, B},
    {124, 240, 117, B},
};
constexpr Bloco kTotaisPorBanco[] = {cnab240::kTotais, kTotais001, kTotais341};
constexpr Campo kTotais[] = {
    {24, 240, 217, escolha("CODIGO_BANCO_REMESSA", PorTotais, kTotaisPorBanco)},
};

constexpr auto kTrailerLote = cnab240::TrailerLote(cnab240::kBancoDaLinha, cnab240::kRegistrosLote, kTotais);
constexpr auto kTrailerArquivo = cnab240::TrailerArquivo(cnab240::kBancoDaLinha);

using Registros = cnab240::Registros<kHeaderArquivo, kHeaderLote, kSegmentoPPorBanco, kSegmentoQ, kSegmentoR,
                                     kTrailerLote, kTrailerArquivo>;

}  // namespace

const Gerador kGeradorCNAB240 =
    cnab240::Descritor<Registros>("GeraRemessaCobrancaCNAB240", "informado", kItem240 | kItem400);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_cnab240, GeraRemessaCobrancaCNAB240, kGeradorCNAB240);
