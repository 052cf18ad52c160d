// Banco Indusval (653): Rendimento's header with the remittance number and
// its trailer, and a detail of its own on the correspondent detail's
// sections: carteira "5" and instruction "01" on every title, "037" as the
// collecting bank.
#include "remessa/lista_geradores.h"
#include "remessa/rendimento.h"

namespace korva::remessa {
namespace {

using namespace rendimento;

// The rebate instruction when the title has a rebate.
std::string InstrucaoAbatimento(const Remessa& r) { return r.Numero("VALOR_ABATIMENTO") > 0 ? "07" : "00"; }

// Bank code and name share one 18-position literal over 77-94.
constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("653BANCO INDUSVAL"), {FA}},
};
// 101-394 of the header: 289 blanks, then the remittance number in the last five positions,
// 390-394; 289 + 5 = 294.
constexpr Campo kFiller[] = {
    {101, 389, 289, B},
    {390, 394, 5, col("NUMERO_REMESSA"), {FN}},
};
// Rendimento's Header builds the header from this bank's company area, bank area and filler.
constexpr auto kHeaderCampos = Header(kEmpresaHeader, kBancoHeader, kFiller);
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

// 2-17 comes from the zero-filled company block, and the company's identification at the bank
// takes 18-37.
constexpr Campo kEmpresa[] = {
    {2, 17, 16, bloco(cnab400::kEmpresaDetalheZeros)},
    {18, 37, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {FA}},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
};
// Only 71-82 carries the nosso número, twelve characters of it; a fixed "2" sits at 93 between
// blanks.
constexpr Campo kNossoNumeroIndusval[] = {
    {63, 70, 8, B},
    {71, 82, 12, col("NOSSO_NUMERO"), {C(12), U, CZ}},
    {83, 92, 10, B},
    {93, 93, 1, lit("2")},
    {94, 107, 14, B},
};
// subspan(1) drops the first entry of cnab400::kTituloDetalhe and keeps the rest for 111-139. The
// instruction at 157-158 follows the rebate: a VALOR_ABATIMENTO of 12.50 gives "07", while zero or
// less gives "00".
constexpr Campo kTitulo[] = {
    {108, 108, 1, lit("5")},
    {109, 110, 2, lit("01")},
    {111, 139, 29, bloco(Bloco(cnab400::kTituloDetalhe).subspan(1))},
    {140, 142, 3, lit("037")},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, calc("VALOR_ABATIMENTO", InstrucaoAbatimento)},
    {159, 160, 2, lit("00")},
};
// Interest comes from PORCENTAGEM_MORA_DIARIA. 174-205 is zeros, so no discount date or amount is
// written, and the rebate follows at 206-218.
constexpr Campo kEncargosIndusval[] = {
    {161, 173, 13, col("PORCENTAGEM_MORA_DIARIA"), {CZ}},
    {174, 179, 6, Z},
    {180, 192, 13, Z},
    {193, 205, 13, Z},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
};
// The drawer's name at 352-391 comes through SacadorQuandoImpresso; protest days follow, then a
// fixed "1" at 394.
constexpr Campo kPagadorSacador[] = {
    {219, 351, 133, bloco(cnab400::kPagador)},
    {352, 391, 40, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {U, FA, R}},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, lit("1")},
};

// correspondente::Detalhe lays the six pieces in order after the record type; the line's sequence
// number closes the record.
constexpr auto kDetalhe = correspondente::Detalhe(kEmpresa, kNossoNumeroIndusval, kTitulo, kEncargosIndusval,
                                                  kPagadorSacador, kSequencialLinha);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// Rendimento's Descritor gives the header and detail this bank's name and procedure.
const Gerador kGeradorIndusval =
    rendimento::Descritor("GeraRemessaCobrancaIndusval", "Indusval", kRegistroHeader, kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_indusval, GeraRemessaCobrancaIndusval, kGeradorIndusval);
