// Banco do Brasil (001), CNAB 400 for 7-digit agreements: a type "7" detail a
// title and, after the detail of a registration, the fine record "5"; every
// record numbered by the generator's own counter. The CBR641 member differs
// in three fields of the detail.
#include "remessa/brasil7.h"
#include "remessa/cnab240_comum.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// Any fine above 0 is sent, 0.5 % included.
bool ComMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA") > 0; }
std::string CodigoMulta(const Remessa& r) { return ComMulta(r) ? "2" : "9"; }
std::size_t PorMulta(const Remessa& r) { return ComMulta(r) ? 1 : 0; }

constexpr Campo kSemMulta[] = {
    {5, 10, 6, lit("000000")},
    {11, 22, 12, lit("000000000000")},
};
constexpr Campo kMulta[] = {
    {5, 10, 6, col("DATA_MULTA"), {CZ}},
    {11, 22, 12, col("PORCENTAGEM_MULTA_CHAR"), {CZ}},
};
constexpr Bloco kMultas[] = {kSemMulta, kMulta};

constexpr Campo kMultaCampos[] = {
    {1, 1, 1, lit("5")},
    {2, 3, 2, lit("99")},
    {4, 4, 1, calc("PORCENTAGEM_MULTA", CodigoMulta)},
    {5, 22, 18, escolha("PORCENTAGEM_MULTA", PorMulta, kMultas)},
    {23, 25, 3, col("DIAS_RECEB_APOS_VENCIMENTO"), {CZ}},
    {26, 394, 369, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kRegistroMulta{"RegistroMulta", 400, kMultaCampos};
constexpr Seguinte kSeguintes[] = {{&kRegistroMulta, brasil7::InstrucaoDeRegistro}};

constexpr Campo kProtesto[] = {
    {392, 393, 2, calc("DIAS_PROTESTO", brasil7::DiasProtestoOuBrancos)},
};

constexpr auto kDetalhe = brasil7::Detalhe("7", brasil7::kPrefixoTitulo, brasil7::kAgenciaCobradora,
                                           cnab400::kEncargosDetalhe, brasil7::kEndereco37, kProtesto,
                                           cnab400::kNumeroRegistro);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

// CBR641: no title prefix, "0000 " as the collecting agency, the address in
// 40 and the district in 12.
constexpr auto kSemPrefixo = cnab240::Brancos(89, 3);
constexpr Campo kAgenciaCobradoraCbr641[] = {
    {143, 147, 5, lit("0000 ")},
};
constexpr Campo kEnderecoBairro[] = {
    {275, 314, 40, bloco(cnab400::kEnderecoPagador40)},
    {315, 326, 12, bloco(cnab400::kBairroPagador)},
};
constexpr auto kDetalheCbr641 = brasil7::Detalhe("7", kSemPrefixo, kAgenciaCobradoraCbr641, cnab400::kEncargosDetalhe,
                                                 kEnderecoBairro, kProtesto, cnab400::kNumeroRegistro);
constexpr Registro kRegistroDetalheCbr641{"RegistroDetalhe", 400, kDetalheCbr641};

constexpr Gerador Descritor(std::string_view procedimento, const Registro& detalhe) {
    return {
        .procedimento = procedimento,
        .banco = "do Brasil",
        .itens = kItem400,
        .header = &brasil7::kHeader,
        .detalhe = &detalhe,
        .trailer = &cnab400::kTrailerNumerado,
        .seguintes = kSeguintes,
        .recusa = brasil7::RecusaConvenio,
    };
}

}  // namespace

const Gerador kGeradorBrasil = Descritor("GeraRemessaCobrancaBrasil", kRegistroDetalhe);
const Gerador kGeradorBrasilCBR641 = Descritor("GeraRemessaCobrancaBrasil_CBR641_7POS", kRegistroDetalheCbr641);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_brasil, GeraRemessaCobrancaBrasil, kGeradorBrasil);
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_brasil_cbr641_7pos, GeraRemessaCobrancaBrasil_CBR641_7POS,
                      kGeradorBrasilCBR641);
