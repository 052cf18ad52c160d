// Banco Rendimento, V2: the drawer's inscription, the correspondent's number
// and the fine at 63-107, the title's own bank at 140-142, and after the
// detail the company as drawer (type 5) and the invoice (type 4), every
// record numbered by the generator's counter.
#include "remessa/lista_geradores.h"
#include "remessa/rendimento.h"

namespace korva::remessa {
namespace {

using namespace rendimento;

// The fine's percentage with two more implied decimals.
std::string Multa(const Remessa& r) { return r.Texto("PORCENTAGEM_MULTA_CHAR") + "00"; }

constexpr Campo kEmpresaSacador[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_SACADOR2"), {FN}},
    {4, 17, 14, col("INSCRICAO_EMPRESA_SACADOR"), {FN}},
    {18, 62, 45, bloco(kIdentificacao)},
};
constexpr Campo kCorrespondenteMulta[] = {
    {63, 73, 11, Z},
    {74, 86, 13, calc("NOSSO_NUMERO", correspondente::NossoNumeroCorrespondente), {U, FN}},
    {87, 89, 3, B},
    {90, 90, 1, calc("PORCENTAGEM_MULTA", cnab400::CodigoMulta)},
    {91, 103, 13, calc("PORCENTAGEM_MULTA_CHAR", Multa), {U, FN}},
    {104, 105, 2, calc("PORCENTAGEM_MULTA", cnab400::IndicadorMulta)},
    {106, 107, 2, B},
};
constexpr Campo kCarteira[] = {{108, 108, 1, col("CARTEIRA_IMPRESSAO"), {FN}}};
constexpr Campo kBanco[] = {{140, 142, 3, col("CODIGO_BANCO"), {FN}}};
constexpr auto kTitulo = Titulo(kCarteira, kNumeroTitulo, kBanco);
constexpr auto kPagadorSacador = PagadorSacador(kLocalPagador, kProtestoMoeda);
constexpr Campo kNumeroRegistro[] = {
    {395, 400, 6, calc("SEQUENCIAL_LINHA", NumeroLinhaTexto), {FN}},
};

constexpr auto kDetalhe = correspondente::Detalhe(kEmpresaSacador, kCorrespondenteMulta, kTitulo, kEncargos,
                                                  kPagadorSacador, kNumeroRegistro);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

constexpr Seguinte kSeguintes[] = {
    {&cnab400::kSacadorAvalista, cnab400::SacadorImpresso},
    {&cnab400::kNotaFiscal, cnab400::ComNotaFiscal},
};

constexpr Gerador Descritor() {
    Gerador g = rendimento::Descritor("GeraRemessaCobrancaRendimentoV2", "Rendimento", kHeader, kRegistroDetalhe);
    g.trailer = &cnab400::kTrailerNumerado;
    g.seguintes = kSeguintes;
    return g;
}

}  // namespace

const Gerador kGeradorRendimentoV2 = Descritor();

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_rendimento_v2, GeraRemessaCobrancaRendimentoV2, kGeradorRendimentoV2);
