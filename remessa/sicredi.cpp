// Sicredi (748), CNAB 400, and its v1: per title a detail and, by the row, the
// message record with the boleto text, the drawer record 6 and the discount
// record 7; every record numbered by the counter. v1 writes the message for
// every title, in the lines a 568-pixel memo of the forms' font would show.
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/ui/text_layout.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"
#include "remessa/observacao_boleto.h"

namespace korva::remessa {
namespace {

using namespace regras;

// A flag column counts as set only when its number is exactly 1; any other value reads as no.
bool Sim(const Remessa& r, NomeColuna coluna) { return r.Numero(coluna) == 1; }
// This is the opposite test to Sim on the same column. A value of 2, for example, is neither case:
// BancoImprime is false and PorImpressao gives 0.
bool BancoImprime(const Remessa& r) { return r.Numero("IMPRIME_BOLETO") == 0; }
// This reads the column with Inteiro, while the other flags use Numero.
bool ComSacador(const Remessa& r) { return r.Inteiro("IMPRIME_SACADOR_AVALISTA") == 1; }
// Only a strictly positive discount gets record 7; zero or a negative value writes none.
bool ComDesconto(const Remessa& r) { return r.Numero("VALOR_DESCONTO") > 0; }

// This gives the index into a pair of blocks: 0 picks the bank-print block (kIdentificacaoBanco,
// banco), and 1 picks the printed one.
std::size_t PorImpressao(const Remessa& r) { return Sim(r, "IMPRIME_BOLETO") ? 1 : 0; }
// This gives the index into kAceites and kProtestos, so unregistered collection takes the blank
// variants.
std::size_t PorRegistro(const Remessa& r) { return Sim(r, "COBRANCA_REGISTRADA") ? 1 : 0; }
// This gives the index into inscricoes and kNomesSacador: 0 writes zeros and blanks, and 1 writes
// the drawer.
std::size_t PorSacador(const Remessa& r) { return ComSacador(r) ? 1 : 0; }

// Both codes are two characters so they fill positions 2-3; the unregistered one ends in a blank.
std::string Cobranca(const Remessa& r) { return Sim(r, "COBRANCA_REGISTRADA") ? "AA" : "C "; }
// This only reaches the file for registered collection, because kProtestos picks the blanks
// otherwise.
std::string Protesto(const Remessa& r) { return Sim(r, "PROTESTAR") ? "06" : "00"; }
// The percentage is scaled by 100 before the four-position mask, so 2 % becomes 200.
std::string Multa(const Remessa& r) { return cnab400::MascaraZeros(r.Numero("PORCENTAGEM_MULTA") * 100, 4); }
std::string TipoInscricaoCliente(const Remessa& r) { return fmt::IntToStr(r.Inteiro("TIPO_INSCRICAO_CLIENTE")); }
// The title number from its second character.
std::string TituloSemPrimeiro(const Remessa& r) { return std::string(utf8::Copy(r.Texto("NUMERO_TITULO"), 2, 10)); }
// v1: the drawer's inscription when the row has one, else the company's.
std::string InscricaoSacadorOuEmpresa(const Remessa& r) {
    // An empty drawer inscription falls back to the company's, so the field is never left without
    // an inscription.
    const std::string s = r.Texto("INSCRICAO_EMPRESA_SACADOR");
    return s.empty() ? r.Texto("INSCRICAO_EMPRESA") : s;
}

std::string Mensagem(const Remessa& r) {
    // The text comes from bank 748's observation model, the row's CHAVE and the rebate turned into
    // reais. Both preparation functions build the message through this.
    std::string texto = MontaObservacaoBoleto(ModeloObservacaoBoleto(748), r.Numero("CHAVE"),
                                              AbatimentoEmReais(r.Texto("VALOR_ABATIMENTO")));
    return texto;
}

// The message text of a title whose boleto the bank prints, its line breaks
// and control characters blanked one for one, for its slices.
void PreparaTitulo(Remessa& r) {
    // Clearing comes first so that a title the bank does not print leaves nothing behind; Fatia
    // then returns empty instead of the previous title's text.
    r.valores_titulo.clear();
    // Only bank-printed titles get text, which matches the condition on the message record in the
    // non-v1 list.
    if (!BancoImprime(r)) return;
    std::string texto = Mensagem(r);
    // The replacement is one for one, so character offsets, and with them the 80-character slices,
    // stay where the wrap put them.
    TrocaControles(texto);
    r.valores_titulo.push_back(std::move(texto));
}

// v1: the lines of the memo that are not blank, four at most.
void PreparaLinhas(Remessa& r) {
    // This is cleared per title because the v1 message record is written for every title; a title
    // with no text writes four blank fields.
    r.valores_titulo.clear();
    // The wrap width is what a 568-pixel memo holds, so the lines break where the form shows them.
    for (std::string& linha : ui::WrapLines(Mensagem(r), ui::MemoTextWidth(568))) {
        // The count is checked before each push, which caps the list at four; the remaining
        // wrapped lines are dropped.
        if (r.valores_titulo.size() == 4) break;
        // Blank lines are skipped and do not count toward the four.
        if (utf8::Trim(linha).empty()) continue;
        TrocaControles(linha);
        // Each line is cut to 80 characters, the width of one message field.
        r.valores_titulo.push_back(std::string(utf8::Left(linha, 80)));
    }
}

// This takes characters n*80+1 to n*80+80 of the single prepared text: n=0 gives 1-80 and n=3
// gives 241-320. Anything past 320 is not written.
template <int n>
std::string Fatia(const Remessa& r) {
    if (r.valores_titulo.empty()) return {};
    return std::string(utf8::Copy(r.valores_titulo[0], n * 80 + 1, 80));
}
// This returns the n-th prepared line, or empty when the title has fewer lines.
template <std::size_t n>
std::string Linha(const Remessa& r) {
    return n < r.valores_titulo.size() ? r.valores_titulo[n] : std::string();
}

// --- header and trailer --------------------------------------------------------------

constexpr Campo kHeaderCampos[] = {
    {1, 26, 26, bloco(cnab400::kAberturaHeader)},
    {27, 31, 5, col("CODIGO_CEDENTE_FORMATADO"), {C(5), CZ, R}},
    {32, 45, 14, col("INSCRICAO_EMPRESA"), {CZ}},
    {46, 76, 31, B},
    {77, 94, 18, lit("748SICREDI"), {CB}},
    {95, 102, 8, col("DATA_REMESSA"), {CZ}},
    {103, 110, 8, B},
    {111, 117, 7, col("NUMERO_REMESSA"), {CZ}},
    {118, 390, 273, B},
    {391, 394, 4, lit("2.00")},
    {395, 400, 6, lit("000001")},
};
// The header carries its sequence as the literal 000001, while every later record takes the
// counter block.
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

constexpr Campo kTrailerCampos[] = {
    {1, 1, 1, lit("9")},
    {2, 2, 1, lit("1")},
    {3, 5, 3, lit("748")},
    {6, 10, 5, col("CODIGO_CEDENTE"), {CZ}},
    {11, 394, 384, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
// The trailer's last six positions come from the same counter as the details and following
// records.
constexpr Registro kTrailer{"RegistroTrailerArquivo", 400, kTrailerCampos};

// --- pieces the two members write their own way ---------------------------------------

constexpr Campo kTitulo[] = {{111, 120, 10, calc("NUMERO_TITULO", TituloSemPrimeiro), {CZ}}};
// The v1 title number starts at the first character, cut to ten; the non-v1 one drops the first
// character.
constexpr Campo kTituloV1[] = {{111, 120, 10, col("NUMERO_TITULO"), {C(10), CZ}}};

constexpr Regra kUltimos5{Passo::Ultimos, 5};

// The client code at `inicio`: whole, or its last five (v1).
constexpr std::array<Campo, 1> Cliente(int inicio, bool ultimos) {
    // The field spans five positions from inicio, so 335 gives 335-339, 362 gives 362-366 and 27
    // gives 27-31, as the callers expect.
    const auto i = static_cast<std::uint16_t>(inicio);
    const auto f = static_cast<std::uint16_t>(inicio + 4);
    return {{ultimos ? Campo{i, f, 5, col("CODIGO_CLIENTE"), {kUltimos5, CZ}}
                     : Campo{i, f, 5, col("CODIGO_CLIENTE"), {CZ}}}};
}
// The inscription at `inicio`: the company's, or the drawer's when the row has one (v1).
constexpr std::array<Campo, 1> Inscricao(int inicio, bool sacador) {
    // The field spans fourteen positions from inicio, so 340 gives 340-353, 32 gives 32-45 and 27
    // gives 27-40.
    const auto i = static_cast<std::uint16_t>(inicio);
    const auto f = static_cast<std::uint16_t>(inicio + 13);
    return {{sacador ? Campo{i, f, 14, calc("INSCRICAO_EMPRESA_SACADOR", InscricaoSacadorOuEmpresa), {CZ}}
                     : Campo{i, f, 14, col("INSCRICAO_EMPRESA"), {CZ}}}};
}

// --- detail ------------------------------------------------------------------------

constexpr Campo kIdentificacaoImpressa[] = {
    {48, 56, 9, col("NOSSO_NUMERO"), {C(9), CZ}},
    {57, 62, 6, B},
    {63, 70, 8, col("DATA_INSTRUCAO"), {CZ}},
    {71, 71, 1, B},
    {72, 72, 1, lit("N")},
    {73, 73, 1, B},
    {74, 74, 1, lit("B")},
};
// A title the bank prints has no nosso número yet: the generator's own piece
// of nine blanks and " B S A ", then blanks where it has nothing, so every
// later field keeps its place.
constexpr Campo kIdentificacaoBanco[] = {
    {48, 56, 9, B},
    {57, 63, 7, lit(" B S A ")},
    {64, 74, 11, B},
};
// The order follows PorImpressao: index 0, the bank's piece, is taken for every value other than
// 1.
constexpr Bloco kIdentificacoes[] = {kIdentificacaoBanco, kIdentificacaoImpressa};

constexpr Campo kSemAceite[] = {{150, 150, 1, B}};
constexpr Campo kAceite[] = {{150, 150, 1, col("ACEITE_COBRANCA"), {CB}}};
// Index 0 blanks the acceptance mark for unregistered collection.
constexpr Bloco kAceites[] = {kSemAceite, kAceite};
// Unregistered collection has no protest instruction: two blanks, the days after them in place.
constexpr Campo kSemProtesto[] = {{157, 158, 2, B}};
constexpr Campo kProtesto[] = {{157, 158, 2, calc("PROTESTAR", Protesto)}};
constexpr Bloco kProtestos[] = {kSemProtesto, kProtesto};

// With no drawer, the inscription is zeros and the name is blanks.
constexpr Campo kSemInscricaoSacador[] = {{340, 353, 14, Z}};
constexpr Campo kSemNomeSacador[] = {{354, 394, 41, B}};
constexpr Campo kNomeSacador[] = {{354, 394, 41, col("SACADOR_AVALISTA"), {C(41), U, CB, R}}};
constexpr Bloco kNomesSacador[] = {kSemNomeSacador, kNomeSacador};

// The two members differ only in the client code (the last five in v1), the inscription (the
// drawer's or the company's in v1) and the title number.
template <bool v1>
struct Detalhe {
    // The client code appears at 335 in the printed arrangement and at 362 in the bank's.
    static constexpr auto cliente_impresso = Cliente(335, v1);
    static constexpr auto cliente_banco = Cliente(362, v1);
    static constexpr auto inscricao = Inscricao(340, v1);
    static constexpr Bloco inscricoes[] = {kSemInscricaoSacador, inscricao};
    static constexpr Campo impresso[] = {
        {335, 339, 5, bloco(cliente_impresso)},
        {340, 353, 14, escolha("IMPRIME_SACADOR_AVALISTA", PorSacador, inscricoes)},
        {354, 394, 41, escolha("IMPRIME_SACADOR_AVALISTA", PorSacador, kNomesSacador)},
    };
    static constexpr Campo banco[] = {
        {335, 359, 25, col("CIDADE_CLIENTE"), {C(25), U, CB, R}},
        {360, 361, 2, col("UF_CLIENTE"), {C(2), U, CB, R}},
        {362, 366, 5, bloco(cliente_banco)},
        {367, 394, 28, B},
    };
    // The order follows PorImpressao: index 0, the city, state and client block, serves
    // bank-printed titles.
    static constexpr Bloco finais[] = {banco, impresso};
    // Start, end and length must chain from 1 to 400 with no gap; each escolha spans the same
    // positions as every block it may pick.
    static constexpr Campo campos[] = {
        {1, 1, 1, lit("1")},
        {2, 3, 2, calc("COBRANCA_REGISTRADA", Cobranca)},
        {4, 4, 1, lit("A")},
        {5, 16, 12, B},
        {17, 19, 3, lit("AAA")},
        {20, 47, 28, B},
        {48, 74, 27, escolha("IMPRIME_BOLETO", PorImpressao, kIdentificacoes)},
        {75, 78, 4, Z},
        {79, 82, 4, B},
        {83, 92, 10, Z},
        {93, 96, 4, numerico(calc("PORCENTAGEM_MULTA", Multa)), {CZ}},
        {97, 108, 12, B},
        {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
        {111, 120, 10, bloco(v1 ? Bloco(kTituloV1) : Bloco(kTitulo))},
        {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
        {127, 139, 13, col("VALOR"), {CZ}},
        {140, 148, 9, B},
        {149, 149, 1, col("ESPECIE_BOLETO"), {CZ}},
        {150, 150, 1, escolha("COBRANCA_REGISTRADA", PorRegistro, kAceites)},
        {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
        {157, 158, 2, escolha("COBRANCA_REGISTRADA", PorRegistro, kProtestos)},
        {159, 160, 2, col("DIAS_PROTESTO"), {CZ}},
        {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
        {219, 219, 1, numerico(calc("TIPO_INSCRICAO_CLIENTE", TipoInscricaoCliente)), {CZ}},
        {220, 220, 1, lit("0")},
        {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {CZ}},
        {235, 274, 40, bloco(cnab400::kNomePagador40)},
        {275, 314, 40, bloco(cnab400::kEnderecoPagador40)},
        {315, 325, 11, Z},
        {326, 326, 1, B},
        {327, 334, 8, col("CEP_CLIENTE"), {CZ}},
        {335, 394, 60, escolha("IMPRIME_BOLETO", PorImpressao, finais)},
        {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
    };
};

// --- message, drawer and discount records ---------------------------------------------

constexpr Regra kZeros9{Passo::CompletaZeros, 9};

template <bool v1>
struct Seguintes {
    // Positions 22-341 hold four 80-character text fields, fed by Linha in v1 and by Fatia
    // otherwise.
    static constexpr Campo mensagem[] = {
        {1, 1, 1, lit("2")},
        {2, 12, 11, B},
        {13, 21, 9, col("NOSSO_NUMERO"), {C(9), CZ}},
        {22, 101, 80, calc("OBSERVACAO_BOLETO", v1 ? Linha<0> : Fatia<0>), {CB, R}},
        {102, 181, 80, calc("OBSERVACAO_BOLETO", v1 ? Linha<1> : Fatia<1>), {CB, R}},
        {182, 261, 80, calc("OBSERVACAO_BOLETO", v1 ? Linha<2> : Fatia<2>), {CB, R}},
        {262, 341, 80, calc("OBSERVACAO_BOLETO", v1 ? Linha<3> : Fatia<3>), {CB, R}},
        {342, 351, 10, col("NUMERO_TITULO"), {C(10), CZ}},
        {352, 394, 43, B},
        {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
    };
    static constexpr auto cliente = Cliente(27, v1);
    static constexpr auto inscricao_sacador = Inscricao(32, v1);
    // The nosso número is cut and zero-completed to nine digits inside a fifteen-position field.
    static constexpr Campo sacador[] = {
        {1, 1, 1, lit("6")},
        {2, 16, 15, col("NOSSO_NUMERO"), {C(9), kZeros9, CB}},
        {17, 26, 10, calc("NUMERO_TITULO", TituloSemPrimeiro), {CZ}},
        {27, 31, 5, bloco(cliente)},
        {32, 45, 14, bloco(inscricao_sacador)},
        {46, 86, 41, col("SACADOR_AVALISTA"), {C(41), U, CB, R}},
        {87, 131, 45, col("LOGRADOURO_SACADOR"), {C(45), U, CB, R}},
        {132, 151, 20, col("CIDADE_SACADOR"), {C(20), U, CB, R}},
        {152, 159, 8, col("CEP_SACADOR"), {C(8), U, CB, R}},
        {160, 161, 2, col("ESTADO_SACADOR"), {C(2), U, CB, R}},
        {162, 394, 233, B},
        {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
    };
    static constexpr auto inscricao_desconto = Inscricao(27, v1);
    static constexpr Campo desconto[] = {
        {1, 1, 1, lit("7")},
        {2, 16, 15, col("NOSSO_NUMERO"), {C(9), kZeros9, CB}},
        {17, 26, 10, calc("NUMERO_TITULO", TituloSemPrimeiro), {CZ}},
        {27, 40, 14, bloco(inscricao_desconto)},
        {41, 46, 6, col("DATA_DESCONTO"), {CZ}},
        {47, 59, 13, col("VALOR_DESCONTO"), {CZ}},
        {60, 97, 38, Z},
        {98, 394, 297, B},
        {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
    };
    static constexpr Registro registro_mensagem{"RegistroMensagem", 400, mensagem};
    static constexpr Registro registro_sacador{"RegistroSacadorAvalista", 400, sacador};
    static constexpr Registro registro_desconto{"RegistroDesconto", 400, desconto};
    static constexpr Registro detalhe{"RegistroDetalhe", 400, Detalhe<v1>::campos};
    // In v1 the message record has no condition and is written for every title; otherwise it is
    // written only when the bank prints. Records 6 and 7 follow their own flags.
    static constexpr Seguinte lista[] = {
        {&registro_mensagem, v1 ? nullptr : BancoImprime},
        {&registro_sacador, ComSacador},
        {&registro_desconto, ComDesconto},
    };
};

// Both members share the header, the trailer and the 400 item; only the detail, the following
// records and the preparation differ.
template <bool v1>
constexpr Gerador Descritor(std::string_view procedimento) {
    return {
        .procedimento = procedimento,
        .banco = "Sicredi",
        .itens = kItem400,
        .header = &kHeader,
        .detalhe = &Seguintes<v1>::detalhe,
        .trailer = &kTrailer,
        .seguintes = Seguintes<v1>::lista,
        .prepara_titulo = v1 ? PreparaLinhas : PreparaTitulo,
    };
}

}  // namespace

// These are the descriptors the exported procedures below register under their names.
const Gerador kGeradorSicredi = Descritor<false>("GeraRemessaCobrancaSicredi");
const Gerador kGeradorSicrediv1 = Descritor<true>("GeraRemessaCobrancaSicrediv1");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sicredi, GeraRemessaCobrancaSicredi, kGeradorSicredi);
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sicrediv1, GeraRemessaCobrancaSicrediv1, kGeradorSicrediv1);
