// Banco Industrial do Brasil (604), CNAB 400 version 3: as version 2, with the
// company's own kind in company mode, the title number blank-filled, the
// instructions, interest and discount trimmed, and the invoice record's empty
// slots zero-filled.
#include "remessa/industrial_brasil.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;
using namespace industrial;

// In company mode the company's kind goes into 2-3 straight from TIPO_INSCRICAO_EMPRESA, with no
// translation to other codes of the bank.
constexpr Campo kTipoEmpresa[] = {{2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {CZ}}};
constexpr Campo kTipoAgencia[] = {{2, 3, 2, col("TIPO_INSCRICAO_AGENCIA"), {C(2), CZ}}};
// The detail's escolha on ModoEmpresa chooses between these two blocks, the company's listed
// first, as kNossosCarteira lists wallet "6" first.
constexpr Bloco kTipos[] = {kTipoEmpresa, kTipoAgencia};

// Each entry gives its first and last position and its width, last minus first plus one: 161-173
// is 13. The entries run without a gap from 1 to 400, so the record fills the 400 characters
// kRegistroDetalhe declares. Instructions, interest, discount and rebate are spelled out one by
// one, and zeros sit at 193-205 between discount and rebate.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, escolha("TIPO_CNPJ_REMESSA", cnab400::Quando<cnab400::ModoEmpresa>, kTipos)},
    {4, 17, 14, bloco(cnab400::kInscricaoPorModo)},
    {18, 62, 45, bloco(kCodigoSeuNumero)},
    {63, 107, 45, bloco(kNossoNumeroMulta)},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {CB}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {C(2), CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {CB}},
    {121, 139, 19, bloco(kVencimentoValor)},
    {140, 142, 3, bloco(kBancoTitulo)},
    {143, 156, 14, bloco(kEspecie)},
    {157, 158, 2, col("INSTRUCAO_1"), {FN_}},
    {159, 160, 2, col("INSTRUCAO_2"), {FN_}},
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {FN_}},
    {174, 179, 6, col("DATA_DESCONTO"), {FN_}},
    {180, 192, 13, col("VALOR_DESCONTO"), {FN_}},
    {193, 205, 13, Z},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
    {219, 394, 176, bloco(cnab400::kPagadorSacador)},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

// After each detail the drawer's address record comes first, only for a printed drawer off wallet
// "4", then the zero-filled invoice record when ComNotaFiscal holds.
constexpr Seguinte kSeguintes[] = {
    {&cnab400::kSacadorAvalista, ComSacadorForaDaCarteira4},
    {&cnab400::kNotaFiscalZeros, cnab400::ComNotaFiscal},
};

}  // namespace

// Descritor gives item 1 only and the numbered trailer, and it reuses the header that picks the
// name by company mode.
const Gerador kGeradorIndustrialBrasilV3 =
    industrial::Descritor("GeraRemessaCobrancaIndustrialBrasilV3",
                                                            industrial::kHeaderPorModo, kRegistroDetalhe, kSeguintes);

}  // namespace korva::remessa

// The second argument repeats the procedure name given to Descritor above.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_industrial_brasilv3, GeraRemessaCobrancaIndustrialBrasilV3,
                      kGeradorIndustrialBrasilV3);
