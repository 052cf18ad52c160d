#include "remessa/gerador.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/ui/controls.h"

namespace korva::remessa {
namespace {

// Empty columns the host leaves without a value when a title has no discount
// or no fine; read as a number they are 0 rather than ending the remittance.
bool VazioValeZero(std::string_view coluna) {
    constexpr std::string_view kDesconto = "VALOR_DESCONTO", kMulta = "PORCENTAGEM_MULTA_CHAR";
    return (coluna.size() == kDesconto.size() && utf8::SameText(coluna, kDesconto)) ||
           (coluna.size() == kMulta.size() && utf8::SameText(coluna, kMulta));
}

}  // namespace

// Records handed to the file at a time: one write for some 640 lines of 400.
// A large file is written faster in pieces of this size than of 64 KiB (a
// call into the system costs more than the copy of the smaller piece) and
// than of a few MiB (which leave the processor's caches).
constexpr std::size_t kPendenteMaximo = 256 * 1024;

Remessa::Remessa(TF_ArquivoRemessaDetalhe& form, TextFileWriter& arquivo, int item, data::DataSet* titulos)
    : form_(form), titulos_(titulos != nullptr ? *titulos : *form.qryRemessaCNAB400), arquivo_(arquivo), item_(item) {
    pendente_.reserve(kPendenteMaximo + 512);
}

const Remessa::Achado& Remessa::Coluna(std::string_view coluna) const {
    auto it = colunas_.find(std::string(coluna));
    if (it == colunas_.end()) {
        data::Field& f = titulos_.FieldByName(coluna);
        it = colunas_.emplace(std::string(coluna), Achado{&f, VazioValeZero(coluna)}).first;
    }
    return it->second;
}

const Remessa::Atalho& Remessa::ColunaNova(std::string_view nome) const {
    const Achado& a = Coluna(nome);
    Atalho& atalho = atalhos_[Slot(nome.data())];
    atalho = {nome.data(), nome.size(), &a, a.campo};
    return atalho;
}

bool Remessa::SemLinha() const { return titulos_.IsEmpty(); }

bool Remessa::Linha(std::uint32_t& linha) const {
    // In a record, the row it was found at.
    linha = linha_titulo_;
    return registro_ != 0 ? tem_linha_ : !SemLinha() && titulos_.FieldRow(linha);
}

std::string Remessa::Texto(NomeColuna coluna) const {
    const data::Field& f = CampoDe(coluna);
    std::uint32_t linha;
    if (!Linha(linha)) return {};
    std::string outro;  // a value that is not text, as text
    const std::string_view s = f.AsStringViewAt(linha, outro);
    if (!TemControles(s)) [[likely]]
        return std::string(s);
    std::string v(s);
    TrocaControles(v);
    return v;
}

std::int64_t Remessa::Inteiro(NomeColuna coluna) const { return Inteiro(Coluna(coluna)); }
double Remessa::Numero(NomeColuna coluna) const { return Numero(Coluna(coluna)); }

bool Remessa::VazioComoZero(const Achado& a, std::uint32_t linha) const {
    if (!a.vazio_vale_zero) return false;
    std::string outro;
    return utf8::Trim(a.campo->AsStringViewAt(linha, outro)).empty();
}

// A null reads as 0 through the field itself.
std::int64_t Remessa::Inteiro(const Achado& a) const {
    if (registro_ != 0 && a.inteiro_em == registro_) return a.inteiro;
    std::uint32_t linha;
    const std::int64_t v = !Linha(linha) || VazioComoZero(a, linha) ? 0 : a.campo->AsIntegerAt(linha);
    a.inteiro_em = registro_;
    a.inteiro = v;
    return v;
}

double Remessa::Numero(const Achado& a) const {
    if (registro_ != 0 && a.lido_em == registro_) return a.numero;
    std::uint32_t linha;
    const double v = !Linha(linha) || VazioComoZero(a, linha) ? 0 : a.campo->AsFloatAt(linha);
    // A NaN or an infinity (a percentage of a title of amount 0, say) is no
    // amount: the hooks would write "NAN" or an arbitrary integer in a
    // zero-filled field.
    if (!std::isfinite(v)) [[unlikely]]
        NaoFinito(a);
    a.lido_em = registro_;
    a.numero = v;
    return v;
}

// Out of line, so that the reading it guards stays small enough to inline.
void Remessa::NaoFinito(const Achado& a) const {
    throw ConversionError("O valor da coluna " + a.campo->FieldName() + " do título " + SeuNumero() +
                          " não é um número finito.");
}

bool Remessa::Nulo(NomeColuna coluna) const {
    const data::Field& f = CampoDe(coluna);
    return SemLinha() || f.IsNull();
}

std::string Remessa::TextoDe(data::DataSet* ds, std::string_view coluna) {
    if (ds == nullptr || !ds->Active()) return {};
    data::Field& f = ds->FieldByName(coluna);
    if (ds->IsEmpty()) return {};
    std::string v = f.AsString();
    TrocaControles(v);
    return v;
}

std::string Remessa::SeuNumero() const {
    data::Field* f = titulos_.FindField("SEU_NUMERO");
    if (f == nullptr || SemLinha()) return {};
    return std::string(utf8::Trim(f->AsString()));
}

void Remessa::Acrescenta(Plano& plano, Bloco campos) {
    for (const Campo& c : campos) {
        switch (c.conteudo.tipo) {
        case Conteudo::Tipo::Bloco:
            Acrescenta(plano, CamposDe(c.conteudo));
            continue;
        case Conteudo::Tipo::Literal:
        case Conteudo::Tipo::Brancos:
        case Conteudo::Tipo::Zeros:
        case Conteudo::Tipo::Fixo: {
            char* destino = plano.molde.data() + (c.inicio - 1 - plano.de);
            const std::string valor = c.conteudo.tipo == Conteudo::Tipo::Fixo ? c.conteudo.calculo(*this) : "";
            const Montagem m = remessa::MontaCampo(destino, c, FormaDe(c), valor, trabalho_, mensagem_);
            if (m != Montagem::Montado) Recusa(c, m);
            continue;
        }
        default:
            break;
        }
        Folha& f = plano.folhas.emplace_back();
        f.campo = &c;
        f.forma = FormaDe(c);
        if (c.conteudo.tipo == Conteudo::Tipo::Escolha) f.blocos.resize(c.conteudo.nblocos);
    }
}

inline const Remessa::Achado& Remessa::ColunaDe(Folha& f) {
    if (f.coluna == nullptr) f.coluna = &Coluna(f.campo->conteudo.texto);
    return *f.coluna;
}

void Remessa::Recusa(const Campo& c, Montagem m) const {
    if (m == Montagem::NaoCabe) throw CampoNaoCabe(MensagemNaoCabe(c, mensagem_, SeuNumero()));
    throw CampoNaoNumerico(MensagemNaoNumerico(c, mensagem_, SeuNumero()));
}

// Over the plan's mould, which the caller has laid at its place.
void Remessa::Monta(Plano& plano, char* registro) {
    for (Folha& f : plano.folhas) {
        const Campo& c = *f.campo;
        // valor as UTF-8: a view of the row's own text where it serves.
        const auto escreve = [this, &f, &c, registro](std::string_view valor) {
            const Montagem m = MontaValor(registro + (c.inicio - 1), c, f.forma, valor, trabalho_, mensagem_);
            if (m != Montagem::Montado) Recusa(c, m);
        };
        switch (c.conteudo.tipo) {
        case Conteudo::Tipo::Escolha: {
            const std::size_t i = c.conteudo.selecao(*this);
            if (i >= f.blocos.size()) throw std::logic_error("choice without the block its selector names");
            if (f.blocos[i] == nullptr) {
                auto bloco = std::make_unique<Plano>(Plano{static_cast<std::uint16_t>(c.inicio - 1),
                                                           std::string(c.tamanho, ' '), {}});
                Acrescenta(*bloco, BlocosDe(c.conteudo)[i]);
                f.blocos[i] = std::move(bloco);
            }
            const Plano& bloco = *f.blocos[i];
            std::memcpy(registro + bloco.de, bloco.molde.data(), bloco.molde.size());
            Monta(*f.blocos[i], registro);
            break;
        }
        case Conteudo::Tipo::Coluna: {
            if (f.dado == nullptr) f.dado = ColunaDe(f).campo;
            escreve(tem_linha_ ? f.dado->AsStringViewAt(linha_titulo_, valor_) : std::string_view());
            break;
        }
        case Conteudo::Tipo::Inteiro:
            escreve(fmt::IntToStr(Inteiro(ColunaDe(f))));
            break;
        case Conteudo::Tipo::Arredondado:
            escreve(Arredonda(Numero(ColunaDe(f)), c.conteudo.escala));
            break;
        case Conteudo::Tipo::Calculo:
            escreve(c.conteudo.calculo(*this));
            break;
        default:  // the constants are in the mould, the blocks' fields in the list
            break;
        }
    }
}

void Remessa::Escreve(const Registro& registro) {
    auto it = planos_.find(&registro);
    if (it == planos_.end()) {
        Plano plano{0, std::string(registro.tamanho, ' '), {}};
        Acrescenta(plano, registro.campos);
        it = planos_.emplace(&registro, std::move(plano)).first;
    }
    tem_linha_ = Linha(linha_titulo_);  // between records: asks the query
    // Formed in place at the end of what is pending, every field at its
    // position; a record that fails leaves nothing of itself there.
    const std::size_t de = pendente_.size();
    pendente_ += it->second.molde;
    registro_ = ++registros_;
    try {
        Monta(it->second, pendente_.data() + de);
    } catch (...) {
        registro_ = 0;
        pendente_.resize(de);
        throw;
    }
    registro_ = 0;
    if (registro.fim_de_linha) pendente_ += "\r\n";
    ++linha_;
    if (pendente_.size() >= kPendenteMaximo) Descarrega();
}

void Remessa::Descarrega() {
    arquivo_.WriteBytes(pendente_);
    pendente_.clear();
}

void NumeraDaConsulta(Remessa& r) {
    // No title rows: nothing to go on from, the trailer follows the header.
    if (r.Titulos().IsEmpty()) return;
    r.NumeraProxima(static_cast<int>(r.Inteiro("SEQUENCIAL_LINHA")));
}

std::string NumeroLinhaTexto(const Remessa& r) { return fmt::IntToStr(r.NumeroLinha()); }

void Interrompe(const std::string& mensagem) {
    TF_ArquivoRemessaDetalhe::Mensagem(mensagem, kMensagemErro);
    throw Abort();
}

std::vector<const Registro*> RegistrosDe(const Gerador& g) {
    std::vector<const Registro*> todos;
    for (const Registro* r : {g.header, g.detalhe, g.detalhe_alternativo, g.trailer})
        if (r != nullptr) todos.push_back(r);
    for (const Seguinte& s : g.seguintes) todos.push_back(s.registro);
    for (const Registro* r : g.abertura) todos.push_back(r);
    for (const Registro* r : g.fechamento) todos.push_back(r);
    for (const Registro* r : g.final) todos.push_back(r);
    for (const Leiaute& l : g.leiautes)
        for (const Registro* r : RegistrosDe(*l.gerador)) todos.push_back(r);
    return todos;
}

std::string MensagemRecusa(const Gerador& g, int item) {
    if (item == kLayoutCNAB240Febraban) {
        if (!g.recusa_cnab240.empty()) return std::string(g.recusa_cnab240);
        return "Layout \"CNAB240\" não disponível para o Banco " + std::string(g.banco) + ".";
    }
    if (item == kLayoutCNAB444 && !g.recusa_cnab444.empty()) return std::string(g.recusa_cnab444);
    if (!g.recusa_outros.empty()) return std::string(g.recusa_outros);
    return "Layout não disponível para o Banco " + std::string(g.banco) + ".";
}

namespace {

const Gerador& LeiauteDoItem(const Gerador& g, int item) {
    if (item < 0) return g;
    for (const Leiaute& l : g.leiautes)
        if ((l.itens & (1u << item)) != 0) return *l.gerador;
    return g;
}

// The skeleton's steps from the layout item on, into the open file.
void Escreve(TF_ArquivoRemessaDetalhe& f, const Gerador& g, data::DataSet& titulos, TextFileWriter& arquivo) {
    titulos.First();
    const int item = !g.le_leiaute ? -1 : f.rgLayout != nullptr ? f.rgLayout->ItemIndex() : -1;
    if (g.le_leiaute && (item < 0 || item >= 8 || (g.itens & (1u << item)) == 0)) {
        TF_ArquivoRemessaDetalhe::Mensagem(MensagemRecusa(g, item), kMensagemErro);
        return;
    }

    const Gerador& l = LeiauteDoItem(g, item);
    Remessa r(f, arquivo, item, &titulos);
    if (l.recusa != nullptr) {
        const std::string mensagem = l.recusa(r);
        if (!mensagem.empty()) {
            TF_ArquivoRemessaDetalhe::Mensagem(mensagem, kMensagemErro);
            return;
        }
    }
    if (l.prepara != nullptr) l.prepara(r);
    r.Escreve(*l.header);
    for (const Registro* a : l.abertura) r.Escreve(*a);
    if (l.apos_header != nullptr) l.apos_header(r);
    while (!titulos.Eof()) {
        if (l.prepara_titulo != nullptr) l.prepara_titulo(r);
        const bool alternativo = l.usa_alternativo != nullptr && l.usa_alternativo(r);
        r.Escreve(alternativo ? *l.detalhe_alternativo : *l.detalhe);
        for (const Seguinte& s : l.seguintes)
            if (s.condicao == nullptr || s.condicao(r)) r.Escreve(*s.registro);
        titulos.Next();
    }
    titulos.First();
    for (const Registro* fim : l.fechamento) r.Escreve(*fim);
    r.Escreve(*l.trailer);
    for (const Registro* fim : l.final) r.Escreve(*fim);
    r.Descarrega();
}

// The message of a failure on the new file, naming the file the user asked for.
std::string NomeandoDestino(std::string mensagem, const std::string& novo, const std::string& destino) {
    for (std::size_t p; (p = mensagem.find(novo)) != std::string::npos;) mensagem.replace(p, novo.size(), destino);
    return mensagem;
}

// A name of its own beside destino for the new file.
std::filesystem::path AoLado(const std::filesystem::path& destino, std::random_device& aleatorio) {
    return destino.parent_path() / ("." + destino.filename().string() + "." + std::to_string(aleatorio()) + ".tmp");
}

// The new file: without a name while it is written where the system allows,
// so that a run killed half way leaves nothing of it behind.
struct Novo {
    std::filesystem::path caminho;  // empty while it has no name
    TextFileWriter arquivo;
};

constexpr int kTentativas = 100;

// The failure to make a file, as the file writer words it.
[[noreturn]] void NaoCria(const std::filesystem::path& caminho, int erro) {
    throw IoError("Não foi possível criar o arquivo '" + caminho.string() + "': " + SystemErrorText(erro));
}

// A new file of its own beside destino, open: created, never an existing one.
// modo: an existing file's, whatever the umask; none for a new path (0666
// less the umask).
Novo CriaAoLado(const std::filesystem::path& destino, std::optional<unsigned> modo) {
    if (auto arquivo = TextFileWriter::CreateUnnamed(destino.string(), modo)) return {{}, std::move(*arquivo)};
    std::random_device aleatorio;
    for (int tentativa = 0; tentativa <= kTentativas; ++tentativa) {
        const std::filesystem::path p = AoLado(destino, aleatorio);
        try {
            if (auto arquivo = TextFileWriter::CreateNew(p.string(), modo)) return {p, std::move(*arquivo)};
        } catch (const IoError& e) {
            throw IoError(NomeandoDestino(e.what(), p.string(), destino.string()));
        }
    }
    NaoCria(destino, EEXIST);
}

// Names a complete file that has no name yet, beside destino.
void Nomeia(Novo& novo, const std::filesystem::path& destino) {
    std::random_device aleatorio;
    for (int tentativa = 0; tentativa <= kTentativas; ++tentativa) {
        const std::filesystem::path p = AoLado(destino, aleatorio);
        if (novo.arquivo.Link(p.string())) {
            novo.caminho = p;
            return;
        }
    }
    NaoCria(destino, EEXIST);
}

// The file a link names, followed even when it does not exist yet (a link
// left to a file removed).
std::filesystem::path Seguido(const std::filesystem::path& caminho) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_symlink(caminho, ec)) return caminho;
    fs::path alvo = fs::read_symlink(caminho, ec);
    if (ec) return caminho;
    if (alvo.is_relative()) alvo = caminho.parent_path() / alvo;
    const fs::path real = fs::weakly_canonical(alvo, ec);
    return ec ? caminho : real;
}

}  // namespace

void GravaRemessa(const std::string& caminho, const std::function<void(TextFileWriter&)>& escreve) {
    struct stat st {};
    const bool existe = ::stat(caminho.c_str(), &st) == 0;
    if (existe && !S_ISREG(st.st_mode)) {
        TextFileWriter arquivo(caminho);
        escreve(arquivo);
        arquivo.Close();
        return;
    }
    if (existe) {
        // A file the user may not write keeps what it holds, as writing it in
        // place would: the rename below needs only the folder's permission.
        if (::faccessat(AT_FDCWD, caminho.c_str(), W_OK, AT_EACCESS) != 0) {
            const int erro = errno;
            NaoCria(caminho, erro);
        }
    }
    // A link is followed: the file it names is the one replaced.
    const std::filesystem::path destino = Seguido(caminho);
    Novo novo = CriaAoLado(destino, existe ? std::optional<unsigned>(st.st_mode & 07777) : std::nullopt);
    try {
        escreve(novo.arquivo);
        if (novo.caminho.empty()) Nomeia(novo, destino);
        novo.arquivo.Close();
        if (::rename(novo.caminho.c_str(), destino.c_str()) != 0)
            throw IoError("Não foi possível gravar o arquivo '" + caminho + "': " + SystemErrorText(errno));
    } catch (...) {
        if (!novo.caminho.empty()) ::unlink(novo.caminho.c_str());
        if (!existe) {
            try {
                // Only where no file is: another run's file that reached the
                // path meanwhile stays whole.
                if (auto vazio = TextFileWriter::CreateNew(destino.string(), std::nullopt)) vazio->Close();
            } catch (const IoError&) {
                // the failure that ended the file is the one to report
            }
        }
        try {
            throw;
        } catch (const IoError& e) {
            throw IoError(novo.caminho.empty() ? e.what() : NomeandoDestino(e.what(), novo.caminho.string(), caminho));
        }
    }
}

void GeraRemessa(TF_ArquivoRemessaDetalhe** form, const Gerador& g) {
    if (form == nullptr || *form == nullptr) throw Error("Formulário de remessa não informado.");
    TF_ArquivoRemessaDetalhe& f = **form;
    data::DataSet* consulta = f.*g.consulta;
    if (consulta == nullptr) throw Error("Consulta de títulos da remessa não informada.");
    GravaRemessa(f.NomeArquivoRemessa, [&](TextFileWriter& arquivo) { Escreve(f, g, *consulta, arquivo); });
}

}  // namespace korva::remessa
