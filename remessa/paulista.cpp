// Banco Paulista (611): per title a detail with Bradesco's nosso número and,
// when the title has a boleto text in the business system, a message record
// with its first five lines; every record numbered by the generator's counter.
#include "remessa/paulista.h"

#include <optional>
#include <vector>

#include "frame/global_library.h"
#include "frame/korva7.h"
#include "frame/rotinas.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/db/query.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {

namespace paulista {

// CR and LF each become "*", doubled stars are collapsed, and the text is split on "*". Each piece
// goes into the first empty slot. An empty piece leaves that slot empty, so blank lines take no
// slot, and once all five slots are filled, later pieces find no slot and are dropped. Example:
// "A\r\nB*C" becomes "A**B*C", then "A*B*C", giving the lines A, B and C.
std::array<std::string, kLinhasMensagem> SeparaLinhasMensagem(std::string_view texto) {
    std::string t = ReplaceAll(texto, "\r", "*");
    t = ReplaceAll(t, "\n", "*");
    t = ReplaceAll(t, "**", "*");
    std::vector<std::string> pecas;
    SeparaTexto(U'*', t, pecas);
    std::array<std::string, kLinhasMensagem> linhas;
    for (std::string& p : pecas) {
        // Controls are replaced in each piece before it is placed, so a tab inside a line becomes
        // a blank and the piece stays non-empty.
        TrocaControles(p);
        for (std::string& l : linhas) {
            if (l.empty()) {
                l = std::move(p);
                break;
            }
        }
    }
    return linhas;
}

}  // namespace paulista

namespace {

using namespace regras;

// The title's newest boleto text; none when it has no row. A lookup that
// fails is logged and the title goes without its message, as the bank's
// layout wants; a database that is gone ends the call.
std::optional<std::string> TextoDoBoleto(double titulo) {
    try {
        if (Global_Library == nullptr) throw Error("Conexão com o banco de dados não iniciada.");
        db::Query q(Global_Library->DBXConnection);
        // Ordered newest first, so the single row read is the latest text.
        q.SQL().SetText(
            "SELECT MENSAGEM_COMPLETA\n  FROM KORVA_FIN.TITULO_RECEBER_BOLETO\n WHERE SEQUENCIAL_TITULO_RECEBER = "
            ":SEQ_TIT\n ORDER BY DATA_CRIACAO DESC");
        q.ParamByName("SEQ_TIT").SetAsFloat(titulo);
        q.Open();
        // A title with no row gets no message record; this is not an error.
        if (q.IsEmpty()) return std::nullopt;
        return q.FieldByName("MENSAGEM_COMPLETA").AsString();
    } catch (const DatabaseUnavailable&) {
        throw;
    } catch (const Error& e) {
        try {
            if (Global_Library != nullptr)
                Global_Library->SaveLog("Mensagem do boleto do título " + fmt::FloatToStr(titulo) +
                                            ": a consulta falhou: " + e.what(),
                                        "RemessaCobranca");
        } catch (const std::exception&) {
            // the title goes without its message either way
        }
        return std::nullopt;
    }
}

// Before each title: its message lines, none when it gets no message record.
void GravaRegistroMensagem(Remessa& r) {
    // Cleared first so that the previous title's lines never reach this title's message record
    // when this title has none.
    r.valores_titulo.clear();
    const double titulo = r.Numero("SEQUENCIAL_TITULO_RECEBER");
    if (titulo <= 0) return;
    const std::optional<std::string> texto = TextoDoBoleto(titulo);
    if (!texto) return;
    const auto linhas = paulista::SeparaLinhasMensagem(*texto);
    // All five slots are stored even when they are empty, so a title whose row holds an empty text
    // still gets a message record, with blank lines.
    r.valores_titulo.assign(linhas.begin(), linhas.end());
}

// Decides, after each detail, whether kRegistroMensagem is written; the answer rests only on what
// GravaRegistroMensagem left for this title.
bool ComMensagem(const Remessa& r) { return !r.valores_titulo.empty(); }

template <std::size_t n>
std::string LinhaMensagem(const Remessa& r) {
    // The bound check turns an index past the stored lines into an empty line.
    return r.valores_titulo.size() > n ? r.valores_titulo[n] : std::string();
}

// Characters 3 to 10 of the title's own number, then 13 to 25.
std::string SeuNumero(const Remessa& r) {
    const std::string s = r.Texto("SEU_NUMERO");
    // The 8 and the 13 characters fill the 21 positions 38 to 58; characters 11 and 12 of the
    // number are left out.
    return std::string(utf8::Copy(s, 3, 8)) + std::string(utf8::Copy(s, 13, 13));
}
// The daily interest from its second character.
std::string MoraDiaria(const Remessa& r) { return std::string(utf8::Copy(r.Texto("VALOR_MORA_DIARIA"), 2, 13)); }

// The header's company code at positions 27 to 46: 14 characters zero-filled, then 6 blanks.
// kEmpresa below is the same pair at 18 to 37 for the detail and the message.
constexpr Campo kEmpresaHeader[] = {
    {27, 40, 14, col("CODIGO_EMPRESA_BANCO"), {C(14), CZ}},
    {41, 46, 6, B},
};
// The header is always the first record, so its sequence is the literal 000001, while the detail
// and message records take theirs from the counter.
constexpr Campo kHeader[] = {
    {1, 26, 26, bloco(cnab400::kAberturaHeader)},
    {27, 46, 20, bloco(kEmpresaHeader)},
    {47, 76, 30, bloco(cnab400::kNomePorModo)},
    {77, 79, 3, lit("611")},
    {80, 94, 15, lit("Banco Paulista ")},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 394, 294, B},
    {395, 400, 6, lit("000001")},
};

constexpr Campo kEmpresa[] = {
    {18, 31, 14, col("CODIGO_EMPRESA_BANCO"), {C(14), CZ}},
    {32, 37, 6, B},
};

// Positions 121 to 139 and 174 to 218 reuse shared cnab400 blocks without their first two entries
// and their first entry respectively; the widths that remain must still add up to 19 and 45.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, B},
    {18, 37, 20, bloco(kEmpresa)},
    {38, 58, 21, calc("SEU_NUMERO", SeuNumero), {C(21), U, CB}},
    {59, 70, 12, col("NOSSO_NUMERO_BRADESCO"), {C(12), U, CZ}},
    {71, 80, 10, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
    {81, 88, 8, B},
    {89, 94, 6, col("DATA_DESCONTO"), {CZ}},
    {95, 107, 13, col("VALOR_DESCONTO"), {CZ}},
    {108, 108, 1, col("CARTEIRA_REMESSA"), {C(1), CB}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {C(2), CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {CZ}},
    {121, 139, 19, bloco(Bloco(cnab400::kTituloDetalhe).subspan(2))},
    {140, 146, 7, Z},
    {147, 147, 1, B},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteInicialS)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {CZ}},
    {161, 173, 13, calc("VALOR_MORA_DIARIA", MoraDiaria), {CZ}},
    {174, 218, 45, bloco(Bloco(cnab400::kEncargosDetalhe).subspan(1))},
    {219, 234, 16, bloco(cnab400::kInscricaoPagador)},
    {235, 274, 40, bloco(cnab400::kNomePagador40)},
    {275, 314, 40, bloco(cnab400::kEnderecoPagador40)},
    {315, 326, 12, B},
    {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
    {352, 391, 40, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {C(40), U, CB, R}},
    {392, 393, 2, B},
    {394, 394, 1, lit("0")},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

// RegistroMensagem (type 2): the lines keep their case.
constexpr Campo kMensagem[] = {
    {1, 1, 1, lit("2")},
    {2, 2, 1, lit("1")},
    {3, 17, 15, B},
    {18, 37, 20, bloco(kEmpresa)},
    {38, 106, 69, calc("MENSAGEM_COMPLETA", LinhaMensagem<0>), {C(69), CB, R}},
    {107, 107, 1, lit("3")},
    {108, 176, 69, calc("MENSAGEM_COMPLETA", LinhaMensagem<1>), {C(69), CB, R}},
    {177, 177, 1, lit("3")},
    {178, 246, 69, calc("MENSAGEM_COMPLETA", LinhaMensagem<2>), {C(69), CB, R}},
    {247, 247, 1, lit("3")},
    {248, 316, 69, calc("MENSAGEM_COMPLETA", LinhaMensagem<3>), {C(69), CB, R}},
    {317, 317, 1, lit("3")},
    {318, 386, 69, calc("MENSAGEM_COMPLETA", LinhaMensagem<4>), {C(69), CB, R}},
    {387, 387, 1, lit("3")},
    {388, 394, 7, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroMensagem{"RegistroMensagem", 400, kMensagem};
// Pairs the message record with ComMensagem, which is checked after each detail.
constexpr Seguinte kSeguintes[] = {{&kRegistroMensagem, ComMensagem}};

}  // namespace

// prepara_titulo runs GravaRegistroMensagem before each title, filling the valores_titulo that
// ComMensagem and LinhaMensagem read.
const Gerador kGeradorPaulista{
    .procedimento = "GeraRemessaCobrancaPaulista",
    .banco = "Paulista",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailerNumerado,
    .seguintes = kSeguintes,
    .prepara_titulo = GravaRegistroMensagem,
};

}  // namespace korva::remessa

// Defines GeraRemessaCobrancaPaulista to run kGeradorPaulista and exports it as
// ex_gera_remessa_cobranca_paulista.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_paulista, GeraRemessaCobrancaPaulista, kGeradorPaulista);
