// Banco ABC Brasil (246), CNAB 400, the first version: one detail a title
// numbered by the host, the correspondent's number where version 2 writes
// zeros or blanks, no instructions and "246" at 140-142 unless the remittance
// is of 341 or the title of 237.
#include "platform/data/dataset.h"
#include "remessa/abc_brasil.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {

namespace abc_brasil {

bool Remessa341(const Remessa& r) { return r.Titulos().ParamValue("CODIGO_BANCO").AsInteger() == 341; }

std::size_t PorCarteira(const Remessa& r) {
    if (Remessa341(r)) return 0;
    return r.Texto("CARTEIRA_IMPRESSAO") == "6" ? 1 : 2;
}

std::size_t PorBancos(const Remessa& r) {
    if (Remessa341(r)) return 0;
    if (r.Inteiro("CODIGO_BANCO") == 237) return 1;
    return r.Nulo("NOSSO_NUMERO_BCOCORRESPONDENTE") ? 3 : 2;
}

}  // namespace abc_brasil

namespace {

using namespace regras;
using namespace abc_brasil;

constexpr Bloco kNossos63[] = {kZeros63, kNossoNumero63, kCorrespondente63};
constexpr Bloco kNossos74[] = {kNossoNumero341, kNossoNumero237, kZeros74, kZeros74};

constexpr Campo kComMulta[] = {
    {90, 105, 16, bloco(kMulta)},
    {106, 107, 2, B},
};
constexpr Campo kSemMulta[] = {{90, 107, 18, B}};
constexpr Bloco kMultas[] = {kComMulta, kSemMulta};

// The row's bank for a remittance of 341 or a title of 237, else ABC's own.
bool BancoDoTitulo(const Remessa& r) { return Remessa341(r) || r.Inteiro("CODIGO_BANCO") == 237; }
// The row's bank zero-filled to three digits: a one- or two-digit code as it
// reads would leave the record short.
constexpr Campo kBancoTitulo[] = {{140, 142, 3, col("CODIGO_BANCO"), {CZ}}};
constexpr Campo kBancoAbc[] = {{140, 142, 3, lit("246")}};
constexpr Bloco kBancos[] = {kBancoTitulo, kBancoAbc};

constexpr Campo kDetalhe[] = {
    {1, 62, 62, bloco(kInicio)},
    {63, 73, 11, escolha("CARTEIRA_IMPRESSAO", PorCarteira, kNossos63)},
    {74, 86, 13, escolha("CODIGO_BANCO", PorBancos, kNossos74)},
    {87, 89, 3, B},
    {90, 107, 18, escolha("PORCENTAGEM_MULTA", cnab400::Quando<cnab400::ComMulta>, kMultas)},
    {108, 108, 1, escolha("CODIGO_BANCO", cnab400::Quando<Remessa341>, kCarteiras)},
    {109, 139, 31, bloco(kTitulo)},
    {140, 142, 3, escolha("CODIGO_BANCO", cnab400::Quando<BancoDoTitulo>, kBancos)},
    {143, 156, 14, bloco(kEspecie)},
    {157, 160, 4, lit("0000")},
    {161, 393, 233, bloco(kEncargosPagador)},
    {394, 394, 1, bloco(kMoeda)},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorAbcBrasil{
    .procedimento = "GeraRemessaCobrancaAbcBrasil",
    .banco = "ABC Brasil",
    .itens = kItem400,
    .header = &abc_brasil::kHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_abc_brasil, GeraRemessaCobrancaAbcBrasil, kGeradorAbcBrasil);
