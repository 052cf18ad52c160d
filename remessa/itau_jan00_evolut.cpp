// Itaú Jan00 as Evolut writes it: item 1 ends with 43 blanks and no line end
// after the trailer; item 2 keeps 400-character header and trailer and puts
// the NF-e key after the detail's sequence number, so only the details are
// 444 characters long.
#include "remessa/itau_jan00.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kFecho[] = {
    {1, 43, 43, B},
};
constexpr Registro kRegistroFecho{"Fecho", 43, kFecho, false};
constexpr const Registro* kFinal[] = {&kRegistroFecho};

constexpr Campo kHeader[] = {
    {1, 100, 100, bloco(itau::kInicioHeader444)},
    {101, 117, 17, bloco(itau::kRemessaHeader444)},
    {118, 394, 277, B},
    {395, 400, 6, lit("000001")},
};
constexpr Campo kDetalhe[] = {
    {1, 394, 394, bloco(itau::kCorpoDetalhe)},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
    {401, 444, 44, col("CHAVE_ACESSO_NFE"), {CB}},
};
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 444, kDetalhe};

const Gerador kLeiaute444{
    .procedimento = "GeraRemessaCobrancaItauVersaoJan00Evolut",
    .banco = "Itaú",
    .itens = kItem444,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};
constexpr Leiaute kLeiautes[] = {{kItem444, &kLeiaute444}};

}  // namespace

const Gerador kGeradorItauVersaoJan00Evolut{
    .procedimento = "GeraRemessaCobrancaItauVersaoJan00Evolut",
    .banco = "Itaú",
    .itens = kItem400 | kItem444,
    .header = &itau::kRegistroHeader400,
    .detalhe = &itau::kRegistroDetalhe400,
    .trailer = &cnab400::kTrailer,
    .leiautes = kLeiautes,
    .final = kFinal,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_itau_jan00Evolut, GeraRemessaCobrancaItauVersaoJan00Evolut,
                      kGeradorItauVersaoJan00Evolut);
