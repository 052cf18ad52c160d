// The record writer's field: the straight way a common value takes must give
// the bytes, the refusal and the message the rules give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remessa/cnab400.h"
#include "remessa/registro.h"

namespace korva::remessa {
namespace {

using namespace notacao;

struct Resultado {
    Montagem montagem;
    std::string bytes;
    std::string mensagem;
};

Resultado Monta(const Campo& c, const Forma& forma, std::string_view valor) {
    Resultado r{Montagem::Montado, std::string(c.tamanho, '#'), {}};
    std::string trabalho;
    r.montagem = MontaCampo(r.bytes.data(), c, forma, valor, trabalho, r.mensagem);
    return r;
}

// The rule sets of a field of t characters: 15 of the straight kind, 3 that
// are not.
std::vector<Regras> RegrasDe(std::uint16_t t) {
    return {
        {},
        {A(t)},
        {N(t)},
        {Regra{Passo::FormataASemCorte}},
        {Regra{Passo::FormataNSemCorte}},
        {B(t)},
        {Z(t)},
        {upper, A(t)},
        {upper, folded, A(t)},
        {upper, A(t), folded},
        {folded, N(t)},
        {folded, upper, A(t)},
        {folded, B(t)},
        {upper, B(t)},
        {upper, folded, upper, A(t)},  // three maps: the rules' way for accents
        {A(static_cast<std::uint16_t>(t + 2))},  // another size: the rules' way only
        {first(3), A(t)},                        // a cut first: the rules' way only
        {A(t), N(t)},                            // two formattings: the rules' way only
    };
}

TEST(MontaCampo, CommonValuesGoStraightToTheBytesTheRulesGive) {
    std::vector<std::string> valores = {
        "",       " ",        "  12 ",      "12",     "123456",  "1234567", "abc",   "abcdefgh",
        "d'avila", "'abc",    "abc\"",      "\"",     "São Jo",  "a\tb",    "  ab cd  ", "-1",
        "12A45",  "000000",   "x\x7f",      "ação!",  "   ",     "1 2",     std::string(40, 'z'),
        // What lies past a text's cut: an accent, a control, a quote, blanks.
        "abcdefgé", "abcdef\t", "ab \t",   "abcdef'",  "abcdef  ", "  abcdefgh",
        // Accents, and what the accented way leaves to the rules.
        "são joão", "ÁÉÍÓÚÇ", " ç ", "àé'", "ÿ×÷", "é\u0085", "é\xC3", "\xC3\xA9", "°C", "çãoçãoção", "a\xC3",
        "S\xC3O", "\xC3\xC3\xA3",
        // Longer than a word: accents among plain runs, and what stops them.
        "Distribuidora São João Ltda", "Rua das Acácias 120", "ÉÉÉÉÉÉÉÉÉÉ", "abcdefghÀ", "abcdefg\xC3",
        "Comércio d'Ávila Ltda", "José\tda Silva e Filhos", "Peças  e  Serviços   ", "  Ótica Visão Ltda",
        "sem acento nenhum aqui", "Açaí\x7f" " do Pará", "abcdefgh\xC2\xA0" "ij", "\xC3\xA9" "abcdefghijklmnop",
    };
    // Every printable ASCII character behind an accent, where the accented way
    // takes it a word at a time.
    for (int de = ' '; de <= '~'; de += 16) {
        std::string v = "é";
        for (int c = de; c < de + 16 && c <= '~'; ++c) v += static_cast<char>(c);
        valores.push_back(v);
    }
    int diretos = 0;
    for (const std::uint16_t t : {std::uint16_t{6}, std::uint16_t{20}}) {
        const std::vector<Regras> regras = RegrasDe(t);
        for (const Conteudo& conteudo : {col("NOME"), col("VALOR_X")}) {
            for (const Regras& r : regras) {
                const Campo c{1, t, t, conteudo, r};
                const Forma forma = FormaDe(c);
                Forma pelas_regras = forma;
                pelas_regras.direto = nullptr;
                pelas_regras.acentos = nullptr;
                diretos += forma.direto != nullptr;
                for (const std::string& v : valores) {
                    const Resultado direto = Monta(c, forma, v);
                    const Resultado esperado = Monta(c, pelas_regras, v);
                    const std::string onde = std::string(conteudo.texto) + " [" + v + "] size " +
                                             std::to_string(t) + " rule set " + std::to_string(&r - regras.data());
                    EXPECT_EQ(direto.montagem, esperado.montagem) << onde;
                    EXPECT_EQ(direto.mensagem, esperado.mensagem) << onde;
                    if (esperado.montagem == Montagem::Montado) {
                        EXPECT_EQ(direto.bytes, esperado.bytes) << onde;
                    }
                }
            }
        }
    }
    EXPECT_EQ(diretos, 2 * 2 * 15);
}

// What a value longer than its field comes to, by its rules and its kind: FN
// and FA keep its first characters (after the trim), the rules without a cut
// refuse it, and so does every rule for an amount, count or date, which a cut
// would turn into another number. A zero-filled number takes digits only,
// whatever the name it is shown by.
TEST(MontaCampo, LongValuesAreCutWhereTheRulesCutAndNumbersAreRefused) {
    using namespace regras;
    const struct {
        Conteudo conteudo;
        Regras regras;
        const char* valor;
        Montagem montagem;
        const char* bytes;  // what is written, or the message's value
    } casos[] = {
        {col("CODIGO_EMPRESA_BANCO"), {FN}, "12345678901", Montagem::Montado, "1234"},
        {col("CODIGO_EMPRESA_BANCO"), {notacao::N(4)}, " AB345 ", Montagem::Montado, "AB34"},
        {col("NOSSO_NUMERO"), {U, FN}, "ab12cd", Montagem::Montado, "AB12"},
        {col("CODIGO_EMPRESA_BANCO"), {FN}, "12", Montagem::Montado, "0012"},
        {col("NOME"), {FA}, " abcdef", Montagem::Montado, "abcd"},
        {col("CODIGO_EMPRESA_BANCO"), {FN_}, "12345", Montagem::NaoCabe, "12345"},
        {col("CODIGO_EMPRESA_BANCO"), {CZ}, "12345", Montagem::NaoCabe, "12345"},
        {col("VALOR"), {FN}, " 12345 ", Montagem::NaoCabe, "12345"},
        {col("DATA_VENCIMENTO"), {FN}, "150424", Montagem::NaoCabe, "150424"},
        {numerico(col("TAXA")), {FN}, "12345", Montagem::NaoCabe, "12345"},
        {col("VALOR"), {FA}, "12345", Montagem::NaoCabe, "12345"},
        // Digits only in a zero-filled number.
        {numerico(col("TAXA")), {CZ}, "-250", Montagem::NaoNumerico, "-250"},
        {numerico(col("TAXA")), {FN}, "-25", Montagem::NaoNumerico, "-25"},
        {col("PORCENTAGEM_MULTA_4C"), {CZ}, "-250", Montagem::NaoNumerico, "-250"},
        {numerico(col("TAXA")), {CZ}, "250", Montagem::Montado, "0250"},
        {col("ESPECIE_BOLETO"), {CZ}, "DM", Montagem::Montado, "00DM"},  // a code, not a number
    };
    for (const auto& caso : casos) {
        const Campo c{1, 4, 4, caso.conteudo, caso.regras};
        for (const bool direto : {true, false}) {
            SCOPED_TRACE(std::string(caso.conteudo.texto) + " [" + caso.valor + "]" + (direto ? " straight" : ""));
            Forma forma = FormaDe(c);
            if (!direto) forma = Forma{nullptr, forma.folga};
            const Resultado r = Monta(c, forma, caso.valor);
            EXPECT_EQ(r.montagem, caso.montagem);
            EXPECT_EQ(r.montagem == Montagem::Montado ? r.bytes : r.mensagem, caso.bytes);
        }
    }
}

// A value of more decimals than the field keeps, held a hair below its half
// in binary, rounds as its decimal does (0.285 is 0.28499999999999998).
TEST(Arredonda, RoundsAsDecimalArithmetic) {
    EXPECT_EQ(Arredonda(0.285, 100), "29");
    EXPECT_EQ(Arredonda(-1.005, 100), "-101");
    EXPECT_EQ(Centesimos(2.3), "230");
    EXPECT_EQ(Arredonda(0.5), "1");
    EXPECT_EQ(cnab400::MascaraZeros(0.285 * 100, 4), "0029");
}

}  // namespace
}  // namespace korva::remessa
