// Bocom BBM on Bradesco's format with the drawer record type 7: Santander's
// code in the header, the company's name and the date written as they come,
// the fine from the fine amount and percentage, the nosso número zero-filled
// and more species.
#include <string>

#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"
#include "remessa/registro.h"

namespace korva::remessa {
namespace {

using namespace notacao;

bool ComMulta(const Remessa& r) { return r.Numero("VALOR_MULTA") > 0; }
std::string FlagMulta(const Remessa& r) { return ComMulta(r) ? "2" : "0"; }
// The percentage in hundredths, rounded as decimals; one of 100 % or more
// does not fit its four digits and is refused rather than cut.
std::string Multa(const Remessa& r) { return ComMulta(r) ? Centesimos(r.Numero("PORCENTAGEM_MULTA")) : "0000"; }

std::string Especie(const Remessa& r) {
    const std::string e = r.Texto("ESPECIE_BOLETO");
    return e == "DM" ? "01" : e == "NP" ? "02" : e == "RC" ? "05" : e == "DS" ? "12" : "99";
}

constexpr Campo kEmpresa[] = {
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {first(20), Z(20)}},
};
constexpr Campo kNome[] = {
    {47, 76, 30, col("NOME_EMPRESA"), {first(30), upper, B(30), folded}},
};
constexpr Campo kBanco[] = {
    {77, 94, 18, lit("033SANTANDER"), {B(18)}},
};
constexpr Campo kData[] = {
    {95, 100, 6, col("DATA_REMESSA"), {Z(6)}},
};
constexpr auto kHeader = mx::Header(kEmpresa, kBanco, kNome, kData);

constexpr Campo kTitulo[] = {
    {38, 62, 25, col("SEU_NUMERO"), {first(25), upper, B(25)}},
    {63, 65, 3, lit("033")},
    {66, 66, 1, calc("VALOR_MULTA", FlagMulta)},
    {67, 70, 4, numerico(calc("PORCENTAGEM_MULTA", Multa)), {N(4)}},
};
constexpr Campo kNossoNumero[] = {
    {71, 82, 12, calc("NOSSO_NUMERO", mx::NossoNumero), {N(12)}},
};
constexpr Campo kUsoBanco[] = {
    {95, 106, 12, brancos},
    {107, 108, 2, lit("01")},
};
constexpr Campo kEspecie[] = {
    {148, 149, 2, calc("ESPECIE_BOLETO", Especie)},
};
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, kNossoNumero, mx::kRua, mx::kSacadorDocumentoNome,
                                      mx::kSequenciaContador, kUsoBanco, kTitulo, kEspecie);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerContador>;

// The drawer record carries the nosso número as the detail writes it, N 12.
constexpr Campo kNossoNumeroSacador[] = {
    {383, 394, 12, calc("NOSSO_NUMERO", mx::NossoNumero), {N(12)}},
};
constexpr auto kSacadorCampos = mx::RegistroSacadorAvalista(kNossoNumeroSacador);
constexpr Registro kSacador{"RegistroSacadorAvalista", 400, kSacadorCampos};
constexpr Seguinte kSeguintes[] = {{&kSacador, mx::ComSacador}};

}  // namespace

const Gerador kGeradorBocomBBM = mx::DescritorSacador<Registros>("GeraRemessaCobrancaBocomBBM", "Bocom BBM", kSeguintes);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_bocombbm, GeraRemessaCobrancaBocomBBM, kGeradorBocomBBM);
