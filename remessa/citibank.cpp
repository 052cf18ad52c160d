// CitiBank (745), CNAB 400 with the density header. The company code is formed
// once from the first row and repeated in every detail.
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;
using Form = TF_ArquivoRemessaDetalhe;

// Runs as the generator's prepara step and stores the result in r.identificacao. The
// identification is formatted to 17 and the portfolio to 3, then the 20-character join is
// formatted again to 20. Header 27-46 and detail 18-37 both read it through Identificacao.
void CodigoEmpresa(Remessa& r) {
    r.identificacao = Form::FormataCampo(Form::FormataCampo(r.Texto("IDENTIFICACAO_EMPRESA_COBRANCA"), 'N', 17, true) +
                                             Form::FormataCampo(r.Texto("CARTEIRA_IMPRESSAO"), 'N', 3, true),
                                         'N', 20, true);
}
std::string Identificacao(const Remessa& r) { return r.identificacao; }

// Only the exact text "DM" maps to "02"; every other species, empty included, gives "00".
std::string Especie(const Remessa& r) { return r.Texto("ESPECIE_BOLETO") == "DM" ? "02" : "00"; }
// IMPRIME_BOLETO 1 gives "07"; any other value gives "01".
std::string Boleto(const Remessa& r) { return r.Inteiro("IMPRIME_BOLETO") == 1 ? "07" : "01"; }

constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, fixo("IDENTIFICACAO_EMPRESA_COBRANCA", Identificacao), {FN}},
};
constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("745CITIBANK"), {CB}},
};
constexpr Campo kFillerHeader[] = {
    {109, 394, 286, B},
};
// The density header takes these three blocks for the company, the bank name and the filler.
constexpr auto kHeader = cnab400::LeiauteDensidade400(kEmpresaHeader, kBancoHeader, kFillerHeader);

// Positions 352-393 are written blank, so OBSERVACAO is not sent to this bank.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalhe)},
    {18, 37, 20, fixo("IDENTIFICACAO_EMPRESA_COBRANCA", Identificacao), {FN}},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 64, 2, calc("ESPECIE_BOLETO", Especie)},
    {65, 76, 12, col("NOSSO_NUMERO"), {C(12), U, CZ}},
    {77, 82, 6, B},
    {83, 88, 6, Z},
    {89, 101, 13, Z},
    {102, 107, 6, B},
    {108, 108, 1, col("TIPO_COBRANCA"), {CZ}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, lit("745")},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, calc("IMPRIME_BOLETO", Boleto)},
    {150, 150, 1, col("ACEITE_COBRANCA"), {C(1), U, CB}},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {FN}},
    {159, 160, 2, col("DIAS_PROTESTO"), {CZ}},
    {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
    {219, 351, 133, bloco(cnab400::kPagador)},
    {352, 391, 40, B},
    {392, 393, 2, B},
    {394, 394, 1, col("MOEDA"), {CZ}},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// This generator uses the unnumbered cnab400 trailer and sets no seguintes, so each title yields
// one detail.
const Gerador kGeradorCitiBank{
    .procedimento = "GeraRemessaCobrancaCitiBank",
    .banco = "CitiBank",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
    .prepara = CodigoEmpresa,
};

}  // namespace korva::remessa

// Exports the generator under its procedure name.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_citibank, GeraRemessaCobrancaCitiBank, kGeradorCitiBank);
