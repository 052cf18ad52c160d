// Athena on Bradesco's format: the company identification left at zero, the
// Bradesco-form nosso número, the drawer by document and name, and lines
// numbered by the generator itself.
#include "remessa/bradesco_mx.h"
#include "remessa/geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

constexpr Campo kBancoAthena[] = {
    {77, 94, 18, lit("000ATHENABANCO"), {A(18)}},
};

constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, kBancoAthena);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacaoZeros, mx::kNossoNumeroBradesco, mx::kRua,
                                      mx::kSacadorDocumentoNome, mx::kSequenciaContador);
constexpr auto kDetalhe444 = mx::Detalhe444(kDetalhe);

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroDetalhe444{"RegistroDetalhe", 444, kDetalhe444};
constexpr Registro kRegistroTrailer{"RegistroTrailerArquivo", 400, mx::kTrailerContador};

}  // namespace

const Gerador kGeradorAthena{
    .procedimento = "GeraRemessaCobrancaAthena",
    .banco = "Athena",
    .itens = kItem400 | kItem444,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &kRegistroTrailer,
    .detalhe_alternativo = &kRegistroDetalhe444,
    .usa_alternativo = mx::Usa444,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_athena, GeraRemessaCobrancaAthena, kGeradorAthena);
