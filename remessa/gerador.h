#pragma once
// The generator skeleton every remittance unit runs: create the file, read the
// layout item once (refusing the items the unit does not write, with the file
// left created and empty), write the header from the first row, one record
// group per title row (its detail, then the records that follow it), then the
// trailer from the first row again.
//
// A unit is its record tables plus one descriptor (Gerador) naming its
// procedure, the bank in its refusal messages, the layout items it writes and
// the few hooks its layout describes in words.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "include/korva/remessa_form.h"
#include "platform/base/textfile.h"
#include "remessa/registro.h"

namespace korva::data {
class DataSet;
class Field;
}  // namespace korva::data

namespace korva::remessa {

// Bits of Gerador::itens.
inline constexpr std::uint8_t kItem400 = 1u << kLayoutCNAB400;
inline constexpr std::uint8_t kItem444 = 1u << kLayoutCNAB444;
inline constexpr std::uint8_t kItem240 = 1u << kLayoutCNAB240Febraban;

// The name of a column of the title query as a hook gives it: a constant
// (a literal, a constexpr text), so the writer can know the column by the
// name's address and size, with no compare of its text, for the life of the
// program. A name made at run time cannot be one.
class NomeColuna {
public:
    consteval NomeColuna(const char* nome) : nome_(nome) {}
    consteval NomeColuna(std::string_view nome) : nome_(nome) {}
    constexpr std::string_view Texto() const { return nome_; }

private:
    std::string_view nome_;
};

// One call of a generator: the host form, the file and the line being written.
// Hooks read the current title row through it.
class Remessa {
public:
    // titulos: the query the generator reads (none: the form's title query).
    Remessa(TF_ArquivoRemessaDetalhe& form, TextFileWriter& arquivo, int item = -1,
            data::DataSet* titulos = nullptr);

    TF_ArquivoRemessaDetalhe& Form() const { return form_; }
    // The rgLayout item being written (read once by the skeleton).
    int Item() const { return item_; }
    data::DataSet& Titulos() const { return titulos_; }

    // A column of the current title row as text, control characters blanked.
    // A missing column raises FieldNotFound; an empty query gives "".
    std::string Texto(NomeColuna coluna) const;
    // Read as a whole number or as a number: a null is 0, a text that is not a
    // number raises ConversionError (ending the call), as does a NaN or an
    // infinity, except the empty VALOR_DESCONTO and PORCENTAGEM_MULTA_CHAR,
    // which the host leaves empty when a title has no discount or fine and
    // which count as 0.
    std::int64_t Inteiro(NomeColuna coluna) const;
    double Numero(NomeColuna coluna) const;
    // The column of the current row holds no value (Texto gives "" for it as
    // for an empty text); a missing column raises FieldNotFound.
    bool Nulo(NomeColuna coluna) const;
    // A column of another query of the form at its current row; a missing
    // query or row reads as "".
    static std::string TextoDe(data::DataSet* ds, std::string_view coluna);

    // The generator's line counter: the number of the record being written.
    // The header is line 1 and every record written takes the next number, so
    // the trailer's own number is the number of lines of the file.
    int NumeroLinha() const { return linha_; }
    // Sets the number the next record takes (a layout that starts counting
    // from a column of the first row).
    void NumeraProxima(int numero) { linha_ = numero; }

    // Writes one record of the current row and ends its line (unless the
    // record is a closing piece without one). Records are built in the file's
    // CP1252 bytes and handed to the file some hundreds of kilobytes at a time;
    // Descarrega hands over what is pending (the skeleton does so after the
    // trailer).
    void Escreve(const Registro& registro);
    void Descarrega();

    // Values the unit builds once from the first row (the company's
    // identification at the bank; the wallet, agency and account of a drawer
    // record), for its hooks.
    std::string identificacao;
    std::string carteira_conta;
    // Values the unit builds once for the current title (its boleto message),
    // which several fields of its record group share.
    std::vector<std::string> valores_titulo;

private:
    // A column found, with what its name decides once: an empty text reads as
    // 0 (VALOR_DESCONTO, PORCENTAGEM_MULTA_CHAR).
    struct Achado {
        data::Field* campo;
        bool vazio_vale_zero;
        // The column read as a number and as a whole number while the
        // records `lido_em` and `inteiro_em` were being written: the hooks of
        // one record read the same columns again (the discount rule, the
        // fine, the remittance bank of every choice of a CNAB 240 record).
        mutable std::uint64_t lido_em = 0;
        mutable double numero = 0;
        mutable std::uint64_t inteiro_em = 0;
        mutable std::int64_t inteiro = 0;
    };
    // Inline: the hooks of every title ask for their columns by name.
    struct Atalho;
    const Atalho& AtalhoDe(NomeColuna coluna) const {
        const std::string_view nome = coluna.Texto();
        const Atalho& atalho = atalhos_[Slot(nome.data())];
        if (atalho.nome == nome.data() && atalho.tamanho == nome.size()) [[likely]]
            return atalho;
        return ColunaNova(nome);
    }
    const Achado& Coluna(NomeColuna coluna) const { return *AtalhoDe(coluna).achado; }
    // Its field, from the slot itself: a text read waits on one load the fewer.
    const data::Field& CampoDe(NomeColuna coluna) const { return *AtalhoDe(coluna).campo; }
    // Finds the column and puts it in its name's slot.
    const Atalho& ColunaNova(std::string_view coluna) const;
    const Achado& Coluna(std::string_view coluna) const;
    std::int64_t Inteiro(const Achado& a) const;
    double Numero(const Achado& a) const;
    [[noreturn, gnu::cold, gnu::noinline]] void NaoFinito(const Achado& a) const;
    bool VazioComoZero(const Achado& a, std::uint32_t linha) const;
    bool SemLinha() const;
    // The row the query's fields show, when they show one.
    bool Linha(std::uint32_t& linha) const;
    std::string SeuNumero() const;

    // A record as each row writes it, made on its first line: its span's
    // constant fields (literals, blanks, zeros, the file's prepared values)
    // formed once into a mould that every line starts from, and its other
    // fields listed in their places (the fields of its blocks among them),
    // each keeping its column once found (found when first written, so a
    // missing one fails where it did); a choice keeps a plan for each block,
    // made when a row first takes it.
    struct Plano;
    struct Folha {
        const Campo* campo;
        Forma forma;
        const Achado* coluna = nullptr;
        const data::Field* dado = nullptr;  // coluna's field, read straight for a text
        std::vector<std::unique_ptr<Plano>> blocos;
    };
    struct Plano {
        std::uint16_t de;   // the span's first position, counted from 0
        std::string molde;  // the span's bytes with the constant fields in place
        std::vector<Folha> folhas;
    };
    void Acrescenta(Plano& plano, Bloco campos);
    const Achado& ColunaDe(Folha& f);
    void Monta(Plano& plano, char* registro);
    [[noreturn]] void Recusa(const Campo& c, Montagem m) const;

    TF_ArquivoRemessaDetalhe& form_;
    data::DataSet& titulos_;
    TextFileWriter& arquivo_;
    int item_;
    int linha_ = 1;
    // The row the query's fields show while a record is written, when the
    // query has rows and they show one (read once a record).
    bool tem_linha_ = false;
    std::uint32_t linha_titulo_ = 0;
    // The record being written (counted from 1), 0 between records: the rows
    // do not change while one is.
    std::uint64_t registro_ = 0;
    std::uint64_t registros_ = 0;
    std::string valor_;     // a column that is not text, as the text its field writes
    std::string trabalho_;  // where a field's rules work
    std::string mensagem_;  // a refused field's value, as its message shows it
    std::string pendente_;  // the records not yet handed to the file
    std::unordered_map<const Registro*, Plano> planos_;
    // The fields found so far, by name, and the last one asked for at each of
    // some addresses of the hooks' names (constants: each is looked up by
    // name once a file).
    mutable std::unordered_map<std::string, Achado> colunas_;
    struct Atalho {
        const char* nome = nullptr;
        std::size_t tamanho = 0;
        const Achado* achado = nullptr;
        const data::Field* campo = nullptr;
    };
    mutable std::array<Atalho, 256> atalhos_{};
    // Fibonacci hashing of the address: names laid out side by side in the
    // binary spread over the slots.
    static std::size_t Slot(const char* nome) {
        const auto endereco = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(nome));
        return static_cast<std::size_t>((endereco * 0x9E3779B97F4A7C15ULL) >> 56);
    }
};

// A record written after a title's detail, when its condition holds (none:
// always), in the order of the list.
struct Seguinte {
    const Registro* registro;
    bool (*condicao)(const Remessa&) = nullptr;
};

struct Gerador;

// The records and hooks a generator writes for some of its layout items (a
// CNAB 240 and a CNAB 400 file from one procedure).
struct Leiaute {
    std::uint8_t itens;  // kItem*
    const Gerador* gerador;
};

struct Gerador {
    std::string_view procedimento;  // GeraRemessaCobranca<Bank>
    std::string_view banco;         // as the refusal messages name it: "Rural", "informado"
    std::uint8_t itens;             // the rgLayout items written (kItem*)
    const Registro* header;
    const Registro* detalhe;
    const Registro* trailer;
    // Before the header, on the first row (builds Remessa::identificacao).
    void (*prepara)(Remessa&) = nullptr;
    // The second detail form a row may choose (the 444-character detail).
    const Registro* detalhe_alternativo = nullptr;
    bool (*usa_alternativo)(const Remessa&) = nullptr;
    // The rest of a title's record group, after its detail.
    std::span<const Seguinte> seguintes{};
    // After the file's opening is written (the header and the abertura
    // records): where the counter goes on (the first row's SEQUENCIAL_LINHA,
    // say). None: the opening's last number plus 1.
    void (*apos_header)(Remessa&) = nullptr;
    // The rest of the file's opening, after the header, and of its close,
    // before the trailer (a CNAB 240 lot header and lot trailer), written from
    // the first row like them.
    std::span<const Registro* const> abertura{};
    std::span<const Registro* const> fechamento{};
    // Before anything is written, on the first row: the message of a file the
    // unit refuses (the call ends normally, the file left empty); "" writes it.
    std::string (*recusa)(const Remessa&) = nullptr;
    // Other records and hooks for some items: the first that names the item
    // read is written in place of this descriptor's own.
    std::span<const Leiaute> leiautes{};
    // The refusal texts of a unit that words them otherwise than
    // MensagemRecusa: for item 0 and for the other items it does not write.
    std::string_view recusa_cnab240{};
    std::string_view recusa_outros{};
    // The refusal text of item 2 of a unit that names that layout in it.
    std::string_view recusa_cnab444{};
    // Written after the trailer, from the first row (a closing piece).
    std::span<const Registro* const> final{};
    // The host form's query the generator reads its rows from, where it is not
    // the title query (the oldest layouts' own queries).
    data::DataSet* TF_ArquivoRemessaDetalhe::*consulta = &TF_ArquivoRemessaDetalhe::qryRemessaCNAB400;
    // False for the oldest layouts, which write their one layout whatever item
    // the selector shows: rgLayout is not read and nothing is refused.
    bool le_leiaute = true;
    // Before each title's record group: the values its fields share
    // (Remessa::valores_titulo).
    void (*prepara_titulo)(Remessa&) = nullptr;
};

// apos_header of the layouts whose counter goes on from the first row's
// SEQUENCIAL_LINHA read as an integer (with no rows, from the header's).
void NumeraDaConsulta(Remessa& r);
// The counter as text (plain digits), for a field whose rules fill it.
std::string NumeroLinhaTexto(const Remessa& r);

// A row check that stops the file: shows the message (kind 1), then ends the
// call with the silent abort; the skeleton leaves no partial file behind.
[[noreturn]] void Interrompe(const std::string& mensagem);

// Every record the generator may write, for the checks that walk them all:
// a descriptor field that adds records adds them here.
std::vector<const Registro*> RegistrosDe(const Gerador& g);

// The refusal message of a layout item the generator does not write.
std::string MensagemRecusa(const Gerador& g, int item);

// Runs the skeleton for the host form held by the host's variable *form.
void GeraRemessa(TF_ArquivoRemessaDetalhe** form, const Gerador& g);

// Writes a remittance file the way the skeleton does; a unit that writes its
// own file goes through it too. escreve writes into a new file beside caminho
// (same folder, so the rename cannot half happen), which replaces caminho
// only once escreve has returned and the file is closed; writing nothing
// leaves caminho empty (a refusal). When escreve raises (a missing column, a
// number that does not fit, a full disk, a row check's korva::Abort), the new
// file is removed and the exception goes on: a file that was at caminho keeps
// what it held, and a path that had no file gets the empty file a refusal
// leaves, unless a file reached it meanwhile (another run's), which stays
// whole. A path that is not a regular file (a device, a pipe) is written in
// place, as there is nothing to rename onto it. The new file has no name until
// it is complete where the system allows it, so a run killed half way leaves
// nothing of it. A file the user may not write keeps what it holds, as
// writing it in place would, and a link is followed (to a file not there yet
// as well).
void GravaRemessa(const std::string& caminho, const std::function<void(TextFileWriter&)>& escreve);

// Every generator of the library, for the checks that walk them all.
std::span<const Gerador* const> Geradores();

}  // namespace korva::remessa
