// Caixa Econômica Federal (104), CNAB 400, and its V2: a detail a title and,
// for a title whose boleto the bank prints, the message record with the
// boleto text in six slices of 40; every record numbered by the counter.
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"
#include "remessa/observacao_boleto.h"

namespace korva::remessa {
namespace {

using namespace regras;

// A flag is on only when its column's number is exactly 1.
bool Sim(const Remessa& r, NomeColuna coluna) { return r.Numero(coluna) == 1; }
// Tests 0, not the opposite of Sim, so a value such as 2 is neither printed by the bank nor
// flagged by Sim. It decides both whether PreparaTitulo builds text and whether kSeguintes writes
// the message record.
bool BancoImprime(const Remessa& r) { return r.Numero("IMPRIME_BOLETO") == 0; }

// IMPRIME_BOLETO 1 gives "20"; 0 or any other value gives "11".
std::string Emissao(const Remessa& r) { return Sim(r, "IMPRIME_BOLETO") ? "20" : "11"; }
// There are four outcomes. With IMPRIME_BOLETO 1, registered gives "14" and unregistered "24";
// otherwise registered gives "11" and unregistered "21".
std::string Modalidade(const Remessa& r) {
    const bool registrada = Sim(r, "COBRANCA_REGISTRADA");
    if (Sim(r, "IMPRIME_BOLETO")) return registrada ? "14" : "24";
    return registrada ? "11" : "21";
}
// The message record keeps only the registration half of Modalidade, so it is always "11" or "21".
std::string ModalidadeMensagem(const Remessa& r) { return Sim(r, "COBRANCA_REGISTRADA") ? "11" : "21"; }
std::string Carteira(const Remessa& r) { return Sim(r, "COBRANCA_REGISTRADA") ? "01" : "02"; }
std::string Protesto(const Remessa& r) { return Sim(r, "PROTESTAR") ? "01" : "02"; }
// Writes the integer with no padding; the field at 219-220 shapes it to its 2 positions.
std::string TipoInscricaoCliente(const Remessa& r) { return fmt::IntToStr(r.Inteiro("TIPO_INSCRICAO_CLIENTE")); }
// The Por functions are selectors for escolha: 0 picks the first block of a pair, and 1 the
// second.
std::size_t PorImpressao(const Remessa& r) { return Sim(r, "IMPRIME_BOLETO") ? 1 : 0; }
std::size_t PorRegistro(const Remessa& r) { return Sim(r, "COBRANCA_REGISTRADA") ? 1 : 0; }
std::size_t PorProtesto(const Remessa& r) { return Sim(r, "PROTESTAR") ? 1 : 0; }
// Only a positive amount picks the penalty date; zero or a negative amount writes "000000".
std::size_t PorMulta(const Remessa& r) { return r.Numero("VALOR_MULTA_FORMATADO") > 0 ? 1 : 0; }

// Caixa's rows keep no template of their own in databases set up for the older
// program, which kept it on row 738.
std::string Modelo() {
    // An empty template for bank 104 falls back to the one kept on row 738.
    std::string m = ModeloObservacaoBoleto(104);
    return m.empty() ? ModeloObservacaoBoleto(738) : m;
}

// The message text of a title whose boleto the bank prints, built once for its slices.
void PreparaTitulo(Remessa& r) {
    // Clears first, so any title the bank does not print leaves an empty list behind. Fatia then
    // returns empty slices, whatever an earlier call stored.
    r.valores_titulo.clear();
    if (!BancoImprime(r)) return;
    // TrocaControles runs on the whole text before slicing, so every slice is cut from the final
    // text.
    std::string texto = MontaObservacaoBoleto(Modelo(), r.Numero("CHAVE"), AbatimentoEmReais(r.Texto("VALOR_ABATIMENTO")));
    TrocaControles(texto);
    r.valores_titulo.push_back(std::move(texto));
}

// Slice n covers characters n*40+1 to n*40+40, counted from 1 in UTF-8. For example, n=0 gives
// 1-40 and n=5 gives 201-240. Text past character 240 goes into no field.
template <int n>
std::string Fatia(const Remessa& r) {
    if (r.valores_titulo.empty()) return {};
    return std::string(utf8::Copy(r.valores_titulo[0], n * 40 + 1, 40));
}

// --- header ----------------------------------------------------------------------

constexpr Campo kCodigoHeader[] = {
    {27, 30, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {31, 36, 6, col("CODIGO_EMPRESA_BANCO"), {CZ}},
    {37, 46, 10, B},
};
// V2 widens the code to 7 positions at 31-37 and shrinks the blanks to 9, so the block still spans
// 27-46.
constexpr Campo kCodigoHeaderV2[] = {
    {27, 30, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {31, 37, 7, col("CODIGO_EMPRESA_BANCO"), {CZ}},
    {38, 46, 9, B},
};
constexpr Campo kUsoHeader[] = {
    {101, 389, 289, B},
};
// V2 writes "007" at 101-103, and the blanks fill the rest of the same 289 positions.
constexpr Campo kUsoHeaderV2[] = {
    {101, 103, 3, lit("007")},
    {104, 389, 286, B},
};

// The codigo and uso blocks must cover exactly 20 and 289 positions, as their slots declare.
constexpr std::array<Campo, 8> Header(Bloco codigo, Bloco uso) {
    return {{
        {1, 26, 26, bloco(cnab400::kAberturaHeader)},
        {27, 46, 20, bloco(codigo)},
        {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
        {77, 94, 18, lit("104C ECON FEDERAL"), {CB}},
        {95, 100, 6, col("DATA_REMESSA"), {CZ}},
        {101, 389, 289, bloco(uso)},
        {390, 394, 5, col("NUMERO_REMESSA"), {CZ}},
        {395, 400, 6, lit("000001")},
    }};
}

// --- detail ----------------------------------------------------------------------

// 2-27 of the detail and of the message record: the company, agency and code.
constexpr Campo kEmpresa[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {C(2), CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
    {18, 21, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {22, 27, 6, col("CODIGO_EMPRESA_BANCO"), {CZ}},
};
// V2 writes "000" where the agency goes and widens the code to 7, within the same 2-27 span. The
// message record uses kEmpresa in both generators.
constexpr Campo kEmpresaV2[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {C(2), CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
    {18, 20, 3, lit("000")},
    {21, 27, 7, col("CODIGO_EMPRESA_BANCO"), {CZ}},
};
constexpr Campo kUsoDetalhe[] = {
    {74, 106, 33, B},
};
// V2 puts DATA_MORA at 78-83 inside the same 33 positions.
constexpr Campo kUsoDetalheV2[] = {
    {74, 77, 4, B},
    {78, 83, 6, col("DATA_MORA"), {CZ}},
    {84, 84, 1, lit("0")},
    {85, 106, 22, B},
};

// Each pair is indexed by a Por selector: the first entry for flag off, the second for flag on.
constexpr Campo kSemNossoNumero[] = {{59, 73, 15, Z}};
constexpr Campo kNossoNumero[] = {{59, 73, 15, col("NOSSO_NUMERO"), {C(15), U, CZ}}};
constexpr Bloco kNossosNumeros[] = {kSemNossoNumero, kNossoNumero};
constexpr Campo kSemAceite[] = {{150, 150, 1, B}};
constexpr Campo kAceite[] = {{150, 150, 1, col("ACEITE_COBRANCA"), {CB}}};
constexpr Bloco kAceites[] = {kSemAceite, kAceite};
constexpr Campo kSemMulta[] = {{352, 357, 6, lit("000000")}};
constexpr Campo kDataMulta[] = {{352, 357, 6, col("DATA_MULTA"), {CZ}}};
constexpr Bloco kDatasMulta[] = {kSemMulta, kDataMulta};
constexpr Campo kDiasDevolucao[] = {{392, 393, 2, col("DIAS_DEVOLUCAO"), {CZ}}};
constexpr Campo kDiasProtesto[] = {{392, 393, 2, col("DIAS_PROTESTO"), {CZ}}};
// PROTESTAR 1 writes the protest days at 392-393; otherwise the return days are written.
constexpr Bloco kDias[] = {kDiasDevolucao, kDiasProtesto};

// The company and uso blocks differ between the standard layout and V2; the 34 fields are shared.
constexpr std::array<Campo, 34> Detalhe(Bloco empresa, Bloco uso) {
    return {{
        {1, 1, 1, lit("1")},
        {2, 27, 26, bloco(empresa)},
        {28, 29, 2, calc("IMPRIME_BOLETO", Emissao)},
        {30, 31, 2, lit("00")},
        {32, 56, 25, col("SEU_NUMERO"), {C(25), U, CB}},
        {57, 58, 2, calc("COBRANCA_REGISTRADA", Modalidade)},
        {59, 73, 15, escolha("IMPRIME_BOLETO", PorImpressao, kNossosNumeros)},
        {74, 106, 33, bloco(uso)},
        {107, 108, 2, calc("COBRANCA_REGISTRADA", Carteira)},
        {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
        {111, 120, 10, col("NUMERO_TITULO"), {C(10), CB}},
        {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
        {127, 139, 13, col("VALOR"), {CZ}},
        {140, 142, 3, lit("104")},
        {143, 147, 5, lit("00000")},
        {148, 149, 2, col("ESPECIE_BOLETO"), {CZ}},
        {150, 150, 1, escolha("COBRANCA_REGISTRADA", PorRegistro, kAceites)},
        {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
        {157, 158, 2, calc("PROTESTAR", Protesto)},
        {159, 160, 2, lit("00")},
        {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
        {219, 220, 2, numerico(calc("TIPO_INSCRICAO_CLIENTE", TipoInscricaoCliente)), {CZ}},
        {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {CZ}},
        {235, 274, 40, bloco(cnab400::kNomePagador40)},
        {275, 314, 40, bloco(cnab400::kEnderecoPagador40)},
        {315, 326, 12, bloco(cnab400::kBairroPagador)},
        {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
        {352, 357, 6, escolha("VALOR_MULTA_FORMATADO", PorMulta, kDatasMulta)},
        {358, 367, 10, col("VALOR_MULTA_FORMATADO"), {CZ}},
        {368, 389, 22, col("SACADOR_AVALISTA"), {C(22), U, CB, R}},
        {390, 391, 2, lit("00")},
        {392, 393, 2, escolha("PROTESTAR", PorProtesto, kDias)},
        {394, 394, 1, col("MOEDA"), {CZ}},
        {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
    }};
}

// --- message record ------------------------------------------------------------------

constexpr Campo kMensagemCampos[] = {
    {1, 1, 1, lit("2")},
    {2, 27, 26, bloco(kEmpresa)},
    {28, 56, 29, B},
    {57, 58, 2, calc("COBRANCA_REGISTRADA", ModalidadeMensagem)},
    {59, 73, 15, Z},
    {74, 106, 33, B},
    {107, 108, 2, calc("COBRANCA_REGISTRADA", Carteira)},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {111, 139, 29, B},
    {140, 142, 3, lit("104")},
    {143, 182, 40, calc("OBSERVACAO_BOLETO", Fatia<0>), {CB, R}},
    {183, 222, 40, calc("OBSERVACAO_BOLETO", Fatia<1>), {CB, R}},
    {223, 262, 40, calc("OBSERVACAO_BOLETO", Fatia<2>), {CB, R}},
    {263, 302, 40, calc("OBSERVACAO_BOLETO", Fatia<3>), {CB, R}},
    {303, 342, 40, calc("OBSERVACAO_BOLETO", Fatia<4>), {CB, R}},
    {343, 382, 40, calc("OBSERVACAO_BOLETO", Fatia<5>), {CB, R}},
    {383, 394, 12, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
// The message record follows a detail only when BancoImprime holds for that row.
constexpr Registro kRegistroMensagem{"RegistroMensagem", 400, kMensagemCampos};
constexpr Seguinte kSeguintes[] = {{&kRegistroMensagem, BancoImprime}};

// Both layouts are assembled at compile time from the same Header and Detalhe shapes.
constexpr auto kHeader = Header(kCodigoHeader, kUsoHeader);
constexpr auto kHeaderV2 = Header(kCodigoHeaderV2, kUsoHeaderV2);
constexpr auto kDetalhe = Detalhe(kEmpresa, kUsoDetalhe);
constexpr auto kDetalheV2 = Detalhe(kEmpresaV2, kUsoDetalheV2);
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroHeaderV2{"RegistroHeaderArquivo", 400, kHeaderV2};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroDetalheV2{"RegistroDetalhe", 400, kDetalheV2};

// Both generators share the numbered trailer, the message record and PreparaTitulo. They differ
// only in procedure name, header and detail.
constexpr Gerador Descritor(std::string_view procedimento, const Registro& header, const Registro& detalhe) {
    return {
        .procedimento = procedimento,
        .banco = "Caixa",
        .itens = kItem400,
        .header = &header,
        .detalhe = &detalhe,
        .trailer = &cnab400::kTrailerNumerado,
        .seguintes = kSeguintes,
        .prepara_titulo = PreparaTitulo,
    };
}

}  // namespace

const Gerador kGeradorCaixa = Descritor("GeraRemessaCobrancaCaixa", kRegistroHeader, kRegistroDetalhe);
const Gerador kGeradorCaixaV2 = Descritor("GeraRemessaCobrancaCaixaV2", kRegistroHeaderV2, kRegistroDetalheV2);

}  // namespace korva::remessa

// Exports each generator under its procedure name.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_caixa, GeraRemessaCobrancaCaixa, kGeradorCaixa);
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_caixav2, GeraRemessaCobrancaCaixaV2, kGeradorCaixaV2);
