#pragma once
// The host's remittance form as the remittance generators see it. The host
// creates and owns the form and every component on it; it opens the title query,
// chooses the layout and the output file, then calls a generator export with the
// address of its variable holding the form. A generator reads the form through
// that variable at each access and never closes, reopens or frees any of it.
//
// Both the host and the library compile this header; the field helpers are
// defined by the library (remessa/) and use nothing of the form's state.
#include <string>
#include <string_view>

namespace korva::data {
class DataSet;
}
namespace korva::ui {
class RadioGroup;
}

namespace korva {

// Items of rgLayout (" Layout do Arquivo  "). The host disables the control and
// selects the item before the call; the form's default is item 1. -1: none.
inline constexpr int kLayoutCNAB240Febraban = 0;  // "CNAB240 Febraban"
inline constexpr int kLayoutCNAB400 = 1;          // "CNAB 400"
inline constexpr int kLayoutCNAB444 = 2;          // "CNAB 444"
inline constexpr int kLayoutCNAB240Autbank = 3;   // "CNAB240 Autbank"

// Kinds of Mensagem and the buttons it answers.
inline constexpr unsigned char kMensagemAdvertencia = 0;  // ".:: Advertência ::.", OK
inline constexpr unsigned char kMensagemErro = 1;         // ".:: Erro ::.", OK
inline constexpr unsigned char kMensagemConfirmacao = 2;  // ".:: Confirmação ::.", Yes/No
inline constexpr unsigned char kMensagemInformacao = 3;   // ".:: Informação ::.", OK
inline constexpr int kBotaoOk = 1;
inline constexpr int kBotaoSim = 6;
inline constexpr int kBotaoNao = 7;

class TF_ArquivoRemessaDetalhe {
public:
    // The titles to send, one row per title instruction, values already
    // formatted as text by the host (parameters CODIGO_BANCO, SEQUENCIAL_REMESSA).
    // Opened by the host before the call.
    data::DataSet* qryRemessaCNAB400 = nullptr;
    // The layout the host chose; only its item index is read.
    ui::RadioGroup* rgLayout = nullptr;
    // The address of a drawer (sacador) by CNPJ (parameter CNPJ); opened and
    // closed by the generators that use it.
    data::DataSet* Q_BradescoRegistro7 = nullptr;
    // Title queries of the two oldest generators (parameter SEQUENCIAL_REMESSA).
    data::DataSet* Q_ArquivoReal = nullptr;
    data::DataSet* Q_ArquivoItau = nullptr;
    // The company's financial parameters (parameter EMPRESA) and the bank's and
    // account's remittance settings (CODIGO_BANCO, SEQUENCIAL_CONTA); opened by
    // the host and read at their current row.
    data::DataSet* Q_Parametros = nullptr;
    data::DataSet* Q_Banco = nullptr;
    // Full path of the remittance file to write.
    std::string NomeArquivoRemessa;

    // Trims Valor (blanks and control characters), pads it to Tamanho (Tipo 'A':
    // blanks on the right; 'N': zeros on the left; other: no padding) and, with
    // Corta, keeps its first Tamanho characters (also for 'N').
    static std::string FormataCampo(std::string_view Valor, char Tipo, int Tamanho, bool Corta);
    // Texto followed by blanks up to Tamanho characters; no trim, never cut.
    static std::string CompletaBrancos(std::string_view Texto, int Tamanho);
    // Zeros followed by Texto up to Tamanho characters; no trim, never cut.
    static std::string CompletaZeros(std::string_view Texto, int Tamanho);
    // A modal message box with the caption and icon of Tipo (kMensagem*);
    // returns the button pressed (kBotao*).
    static int Mensagem(std::string_view Texto, unsigned char Tipo);
};

}  // namespace korva
