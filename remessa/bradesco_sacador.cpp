// Bradesco with the drawer named by document and name on every title.
#include "remessa/bradesco_mx.h"
#include "remessa/geradores.h"

namespace korva::remessa {
namespace {

constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, mx::kBancoBradesco);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumero, mx::kRua, mx::kSacadorDocumentoNome,
                                      mx::kSequenciaConsulta);
constexpr auto kDetalhe444 = mx::Detalhe444(kDetalhe);

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroDetalhe444{"RegistroDetalhe", 444, kDetalhe444};
constexpr Registro kRegistroTrailer{"RegistroTrailerArquivo", 400, mx::kTrailerConsulta};

}  // namespace

const Gerador kGeradorBradescoSacador{
    .procedimento = "GeraRemessaCobrancaBradescoSacador",
    .banco = "Bradesco",
    .itens = kItem400 | kItem444,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &kRegistroTrailer,
    .prepara = mx::IdentificacaoEmpresa,
    .detalhe_alternativo = &kRegistroDetalhe444,
    .usa_alternativo = mx::Usa444,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_bradesco_sacador, GeraRemessaCobrancaBradescoSacador,
                      kGeradorBradescoSacador);
