// FIDCS EXODUS, a fund that collects through Banco do Brasil on its 7-digit
// agreement layout: a type "1" detail, no fine record, the host's line
// numbers, the discount and rebate read as numbers (summed in discounted
// collection), and fewer protest days than the bank takes.
#include "remessa/bradesco_mx.h"
#include "remessa/brasil7.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The fund's layout takes a protest period of 6 to 29 days, 35 or 40; the
// bank's 0, 3 to 5, 30 and 45 are refused like any other.
bool DiasAceitos(std::int64_t d) { return (d >= 6 && d <= 29) || d == 35 || d == 40; }
std::string DiasProtesto(const Remessa& r) { return brasil7::DiasProtesto(r, DiasAceitos, "00"); }

constexpr Campo kEncargos[] = {
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, calc("VALOR_DESCONTO", mx::DescontoLido), {CZ}},
    {193, 205, 13, lit("0000000000000")},
    {206, 218, 13, calc("VALOR_ABATIMENTO", mx::AbatimentoLido), {CZ}},
};
constexpr Campo kProtesto[] = {
    {392, 393, 2, calc("DIAS_PROTESTO", DiasProtesto)},
};

constexpr auto kDetalhe = brasil7::Detalhe("1", brasil7::kPrefixoTitulo, brasil7::kAgenciaCobradora, kEncargos,
                                           brasil7::kEndereco37, kProtesto, cnab400::kSequencialLinha);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorFIDCSEXODUS{
    .procedimento = "GeraRemessaCobrancaFIDCSEXODUS",
    .banco = "do Brasil",
    .itens = kItem400,
    .header = &brasil7::kHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
    .recusa = brasil7::RecusaConvenio,
    .recusa_cnab240 = "Layout \"CNAB240\" não disponível para o Banco do Brasil utilizando a Factoring FIDCS EXODUS.",
    .recusa_outros = "Layout não disponível para o Banco do Brasil com a utilização da Factoring FIDCS EXODUS.",
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_fidcs_exodus, GeraRemessaCobrancaFIDCSEXODUS, kGeradorFIDCSEXODUS);
