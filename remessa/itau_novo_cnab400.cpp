// Itaú (341), the new CNAB 400: LeiauteItau400 with a fine record (type 2)
// after every detail and the drawer's address (type 5) when the drawer is
// found, every record numbered by the generator; item 2 is LeiauteItau444 as
// the Jan00 layout writes it.
#include "remessa/bradesco_mx.h"
#include "remessa/itau_jan00.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

bool ComValorMulta(const Remessa& r) { return r.Numero("VALOR_MULTA") > 0; }
bool ComPorcentagemMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA") > 0; }

// "1" a fixed amount, "2" a percentage, "0" no fine; the amount wins.
std::string CodigoMulta(const Remessa& r) {
    if (ComValorMulta(r)) return "1";
    return ComPorcentagemMulta(r) ? "2" : "0";
}

// The amount as the host formats it (10 digits, 2 implied decimals); a
// percentage in the same form, built here from PORCENTAGEM_MULTA, as the
// title query has no formatted percentage: 2 % is "200".
std::string ValorMulta(const Remessa& r) {
    if (ComValorMulta(r)) return r.Texto("VALOR_MULTA_FORMATADO");
    if (ComPorcentagemMulta(r)) return Centesimos(r.Numero("PORCENTAGEM_MULTA"));
    return "0";
}

std::string DoSacador(const Remessa& r, std::string_view coluna) {
    return Remessa::TextoDe(r.Form().Q_BradescoRegistro7, coluna);
}
// "02" for a legal entity ("J" exactly), else "01".
std::string TipoInscricaoSacador(const Remessa& r) { return DoSacador(r, "tipo_entidade") == "J" ? "02" : "01"; }
std::string InscricaoSacador(const Remessa& r) { return DoSacador(r, "rg_inscricao"); }

constexpr Campo kDetalhe[] = {
    {1, 394, 394, bloco(itau::kCorpoDetalhe)},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

// RegistroMensagem, here the title's fine.
constexpr Campo kMulta[] = {
    {1, 1, 1, lit("2")},
    {2, 2, 1, calc("CODIGO_MULTA", CodigoMulta), {CB}},
    {3, 10, 8, col("DATA_MULTA_240"), {CZ}},
    {11, 23, 13, calc("VALOR_MULTA", ValorMulta), {FN}},
    {24, 394, 371, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

// RegistroSacadorAvalista: the drawer found once for the file, the same on
// every title.
constexpr Campo kSacador[] = {
    {1, 1, 1, lit("5")},
    {2, 121, 120, B},
    {122, 123, 2, calc("tipo_entidade", TipoInscricaoSacador)},
    {124, 137, 14, calc("rg_inscricao", InscricaoSacador), {FN}},
    {138, 189, 52, calc("endereco", mx::EnderecoSacador), {FA}},
    {190, 197, 8, calc("cep", mx::CepSacador), {FA}},
    {198, 212, 15, calc("cidade", mx::CidadeSacador), {FA}},
    {213, 214, 2, calc("uf", mx::UfSacador), {FA}},
    {215, 394, 180, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroMulta{"RegistroMensagem", 400, kMulta};
constexpr Registro kRegistroSacador{"RegistroSacadorAvalista", 400, kSacador};

constexpr Seguinte kSeguintes[] = {
    {&kRegistroMulta},
    {&kRegistroSacador, mx::ComSacador},
};

constexpr Leiaute kLeiautes[] = {{kItem444, &itau::kLeiaute444}};

}  // namespace

const Gerador kGeradorItauNovoCNAB400{
    .procedimento = "GeraRemessaCobrancaItauNovoCNAB400",
    .banco = "Itaú",
    .itens = kItem400 | kItem444,
    .header = &itau::kRegistroHeader400,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailerNumerado,
    // The drawer is looked up once, from the first row (none: an empty CNPJ).
    .prepara = mx::BuscaSacador,
    .seguintes = kSeguintes,
    .leiautes = kLeiautes,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_itau_novoCNAB400, GeraRemessaCobrancaItauNovoCNAB400,
                      kGeradorItauNovoCNAB400);
