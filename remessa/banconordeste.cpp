// Banco do Nordeste (004), CNAB 400: the plain header with its own company and
// bank areas and a detail of its own, with the fine's whole percentage at 32-33.
#include <cmath>

#include "platform/base/format.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// PORCENTAGEM_MULTA read as a number, truncated toward zero; the rules keep its
// first two characters (2.5 gives 02, 12.75 gives 12, 150 gives 15).
std::string MultaInteira(const Remessa& r) {
    // The value is truncated as a double before the cast, so the integer conversion only sees a
    // whole number; a negative percentage keeps its sign, -3.9 giving -3.
    return fmt::IntToStr(static_cast<std::int64_t>(std::trunc(r.Numero("PORCENTAGEM_MULTA"))));
}

// Only the first 14 characters of the identification are kept, the same 14 the detail writes at
// 18-31, and blanks fill the area's other 6 positions.
constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(14), CB}},
};
// The literal is 16 characters, so the blank fill brings it to the area's 18.
constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("004B.DO NORDESTE"), {CB}},
};
// HeaderSimples places these two areas at 27-46 and 77-94, the positions their fields declare.
constexpr auto kHeader = cnab400::HeaderSimples(kEmpresaHeader, kBancoHeader);

// The fields run end to end from 1 to 400, each width being its end less its start plus one;
// widening one means shifting its neighbours so the record stays at 400.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, B},
    {18, 31, 14, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(14), CB}},
    {32, 33, 2, numerico(calc("PORCENTAGEM_MULTA", MultaInteira)), {C(2), CZ}},
    {34, 37, 4, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 70, 8, col("NOSSO_NUMERO"), {C(8), CZ}},
    {71, 80, 10, Z},
    {81, 86, 6, Z},
    {87, 99, 13, Z},
    {100, 107, 8, B},
    {108, 108, 1, col("CARTEIRA_REMESSA"), {C(1), CZ}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {C(10), CB}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {CZ}},
    {140, 142, 3, lit("000")},
    {143, 146, 4, lit("0000")},
    {147, 147, 1, B},
    {148, 149, 2, col("ESPECIE_BOLETO"), {C(2), CZ}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouB)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {C(2), CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {C(2), CZ}},
    {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
    {219, 351, 133, bloco(cnab400::kPagador)},
    {352, 391, 40, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {C(40), U, CB, R}},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, col("MOEDA"), {CZ}},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

// The header and detail take the same record names as the other generators' records.
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// No following records are listed, so a title yields only its detail line between the header and
// the shared trailer.
const Gerador kGeradorBancoNordeste{
    .procedimento = "GeraRemessaCobrancaBancoNordeste",
    .banco = "do Nordeste",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};

}  // namespace korva::remessa

// The second argument is the same procedure name as .procedimento above.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_banconordeste, GeraRemessaCobrancaBancoNordeste, kGeradorBancoNordeste);
