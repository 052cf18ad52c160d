// Itaú (341), version Jan00: LeiauteItau400 (item 1) and LeiauteItau444
// (item 2, every record 444 characters, with the NF-e key).
#include "remessa/itau_jan00.h"

#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace itau {

// Only a null NOME_EMPRESA_MAE falls back; an empty one that is not null is returned as it stands.
std::string NomeEmpresaOuMae(const Remessa& r) {
    return r.Nulo("NOME_EMPRESA_MAE") ? r.Texto("NOME_EMPRESA") : r.Texto("NOME_EMPRESA_MAE");
}

// Item 2 alone, with header, detail and trailer all 444 long, under the same procedure name as the
// main generator.
const Gerador kLeiaute444{
    .procedimento = "GeraRemessaCobrancaItauVersaoJan00",
    .banco = "Itaú",
    .itens = kItem444,
    .header = &kRegistroHeader444,
    .detalhe = &kRegistroDetalhe444,
    .trailer = &kRegistroTrailer444,
};

}  // namespace itau

namespace {
// The table that ties item kItem444 to the 444 records.
constexpr Leiaute kLeiautes[] = {{kItem444, &itau::kLeiaute444}};
}  // namespace

// The 400 records here serve item 1 with the plain, unnumbered trailer; item 2 goes through
// kLeiautes.
const Gerador kGeradorItauVersaoJan00{
    .procedimento = "GeraRemessaCobrancaItauVersaoJan00",
    .banco = "Itaú",
    .itens = kItem400 | kItem444,
    .header = &itau::kRegistroHeader400,
    .detalhe = &itau::kRegistroDetalhe400,
    .trailer = &cnab400::kTrailer,
    .leiautes = kLeiautes,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_itau_jan00, GeraRemessaCobrancaItauVersaoJan00, kGeradorItauVersaoJan00);
