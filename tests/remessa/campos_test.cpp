// The remittance form's field helpers and its message box.
#include <gtest/gtest.h>

#include "include/korva/remessa_form.h"
#include "platform/ui/driver.h"
#include "tests/support/scripted_driver.h"

namespace korva {
namespace {

using Form = TF_ArquivoRemessaDetalhe;

// N pads with leading zeros and A with trailing blanks, while any other kind is only trimmed.
// Tabs, CR and LF are trimmed too. Sizes count UTF-8 characters, and N does not reject letters.
TEST(FormataCampo, TrimsPadsAndCuts) {
    struct Caso {
        const char* valor;
        char tipo;
        int tamanho;
        bool corta;
        const char* esperado;
    };
    const Caso casos[] = {
        {" 12 ", 'N', 5, true, "00012"},
        {"1234567", 'N', 5, true, "12345"},  // the leftmost characters stay
        {"1234567", 'N', 5, false, "1234567"},
        {"abc", 'A', 5, true, "abc  "},
        {"abcdef", 'A', 5, true, "abcde"},
        {"\tabc\r\n", 'A', 4, true, "abc "},
        {" ab ", 'X', 5, true, "ab"},  // another kind: trimmed, not padded
        {"ção", 'A', 5, true, "ção  "},  // characters, not bytes
        {"açúcar", 'N', 3, true, "açú"},
        {"", 'N', 0, true, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Form::FormataCampo(c.valor, c.tipo, c.tamanho, c.corta), c.esperado)
            << c.valor << " " << c.tipo << c.tamanho << (c.corta ? " cut" : "");
}

// Unlike FormataCampo, these only pad: inner blanks stay, longer values are not cut, and a
// negative size leaves the value unchanged.
TEST(CompletaZerosBrancos, PadWithoutTrimOrCut) {
    EXPECT_EQ(Form::CompletaZeros(" 7", 4), "00 7");
    EXPECT_EQ(Form::CompletaZeros("12345", 3), "12345");
    EXPECT_EQ(Form::CompletaBrancos("abc", 2), "abc");
    EXPECT_EQ(Form::CompletaBrancos("é", 3), "é  ");
    EXPECT_EQ(Form::CompletaBrancos("x", -1), "x");
}

TEST(Mensagem, FourKindsWithTheirCaptionsAndButtons) {
    ui::ScriptedDriver driver;
    ui::SetDriver(&driver);
    // The scripted raw answers 1, 6 and 7 come back as kBotaoOk, kBotaoSim and kBotaoNao
    // respectively.
    driver.Answer(1).Answer(1).Answer(6).Answer(7).Answer(1);
    EXPECT_EQ(Form::Mensagem("a", kMensagemAdvertencia), kBotaoOk);
    EXPECT_EQ(Form::Mensagem("e", kMensagemErro), kBotaoOk);
    EXPECT_EQ(Form::Mensagem("c", kMensagemConfirmacao), kBotaoSim);
    EXPECT_EQ(Form::Mensagem("c", kMensagemConfirmacao), kBotaoNao);
    EXPECT_EQ(Form::Mensagem("i", kMensagemInformacao), kBotaoOk);
    // Clearing the global driver here keeps it from pointing at the local driver once that driver
    // goes out of scope.
    ui::SetDriver(nullptr);
    ASSERT_EQ(driver.Boxes().size(), 5u);
    const std::pair<const char*, ui::DialogKind> esperado[] = {
        {".:: Advertência ::.", ui::DialogKind::Warning},    {".:: Erro ::.", ui::DialogKind::Error},
        {".:: Confirmação ::.", ui::DialogKind::Confirmation}, {".:: Confirmação ::.", ui::DialogKind::Confirmation},
        {".:: Informação ::.", ui::DialogKind::Information},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(driver.Boxes()[i].caption, esperado[i].first);
        EXPECT_EQ(driver.Boxes()[i].kind, esperado[i].second);
    }
    // The confirmation box is the one that asks with Yes/No buttons.
    EXPECT_EQ(driver.Boxes()[2].buttons, ui::DialogButtons::YesNo);
    EXPECT_EQ(driver.Verdict(), "");
}

}  // namespace
}  // namespace korva
