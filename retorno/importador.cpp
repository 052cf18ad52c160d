#include "retorno/importador.h"

#include <exception>

#include "frame/log_file.h"
#include "platform/base/hash.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "retorno/consulta.h"

namespace korva::retorno {

namespace {

// The log entries of the imports so far, tried and written: an import's
// warning counts its own as the difference (imports run one at a time).
struct EntradasDoLog {
    int tentadas = 0;
    int gravadas = 0;
};
EntradasDoLog entradas_do_log;

// A log that cannot be written must not end the import.
bool GravaNoLog(const std::string& entrada) {
    ++entradas_do_log.tentadas;
    const bool gravada = TrySaveLogEntry(entrada, kLogRetorno);
    if (gravada) ++entradas_do_log.gravadas;
    return gravada;
}

}  // namespace

ConferenciaRetorno::ConferenciaRetorno(TF_ArquivoRetornoDetalhe** form, std::string_view procedimento,
                                       const TextFileReader& arquivo)
    : form_(form),
      procedimento_(procedimento),
      arquivo_(arquivo),
      tentadas_antes_(entradas_do_log.tentadas),
      gravadas_antes_(entradas_do_log.gravadas) {
    // At most a line each: no rehash of the lines seen as they grow.
    vistos_.reserve(arquivo.LineCount());
}

// Every detail line is hashed, a whole record: HashBytes, not the standard
// library's byte at a time.
std::size_t ConferenciaRetorno::HashVisto::operator()(const Visto& v) const noexcept {
    return static_cast<std::size_t>(HashBytes(v.second) ^ (HashBytes(v.first) * 31));
}

bool ConferenciaRetorno::Aceita(std::size_t i, std::string_view texto, const FormaRegistros& forma) {
    ++lidos_;
    // The raw line is CP1252: one byte a character.
    const std::string_view linha = arquivo_.RawLine(i);
    const std::size_t tamanho = forma.tamanho;
    const bool abre = forma.abre && forma.abre(texto);
    // A copy of the opening line of the record being read (a download with
    // every line twice) is a repeat, and no record of its own: the lines after
    // it are still the open record's, and their copies repeat in turn.
    if (abre && (abertura_descartada_ || linha != abertura_)) {
        abertura_ = linha;
        linha_abertura_ = i;
        abertura_descartada_ = true;  // until it is accepted below
    }
    const auto tem = [](std::size_t n) { return fmt::IntToStr(static_cast<std::int64_t>(n)); };
    if (linha.size() < tamanho && forma.alcance) {
        if (const std::size_t alcance = forma.alcance(texto); linha.size() < alcance) {
            Descarta(i, "o registro tem " + tem(linha.size()) + " caracteres e a sua leitura vai até a coluna " +
                            tem(alcance));
            return false;
        }
    } else if (linha.size() != tamanho && (forma.tamanho_longo == 0 || linha.size() != forma.tamanho_longo)) {
        std::string leiaute = tem(tamanho);
        if (forma.tamanho_longo != 0) leiaute += " ou " + tem(forma.tamanho_longo);
        Descarta(i, "o registro tem " + tem(linha.size()) + " caracteres, o leiaute tem " + leiaute);
        return false;
    }
    if (!abre && abertura_descartada_) {
        Descarta(i, "pertence ao registro da linha " + tem(linha_abertura_ + 1) + ", descartado");
        return false;
    }
    if (!vistos_.insert({abre ? std::string_view() : abertura_, linha}).second) {
        Descarta(i, "registro repetido: igual a um registro já lido neste arquivo");
        return false;
    }
    if (abre) abertura_descartada_ = false;
    return true;
}

void RegistraNoLog(const TF_ArquivoRetornoDetalhe& f, std::string_view procedimento, int numero_linha,
                   std::string_view o_que, std::string_view erro) {
    GravaNoLog(std::string(procedimento) + ": " + std::string(o_que) + " - arquivo " + f.NomeArquivoRetorno +
               ", linha " + fmt::IntToStr(numero_linha) + ": " + std::string(erro));
}

// The host relies on a failing record being dropped and the import going on;
// the entry makes the loss traceable, the warning at the end counts it.
void ConferenciaRetorno::Descarta(std::size_t i, std::string_view motivo) {
    ++descartados_;
    RegistraNoLog(**form_, procedimento_, static_cast<int>(i + 1), "registro descartado", motivo);
}

void ConferenciaRetorno::Falhou(std::size_t i, std::exception_ptr erro) {
    data::DataSet& ds = *(*form_)->cdsRetorno;
    if (ds.State() == data::DataSetState::Insert || ds.State() == data::DataSetState::Edit) ds.Cancel();
    try {
        std::rethrow_exception(erro);
    } catch (const DatabaseUnavailable& e) {
        // Not the record's fault: every later record would fail the same way.
        // The import ends here, and the log keeps the database's reason where
        // the message may keep a box's text.
        RegistraNoLog(**form_, procedimento_, static_cast<int>(i + 1), "importação interrompida", LogText(e));
        throw;
    } catch (const std::exception& e) {
        Descarta(i, LogText(e));
    } catch (...) {
        Descarta(i, "erro desconhecido");
    }
}

void ConferenciaRetorno::Conclui() {
    if (lidos_ > 0 && trailer_ && descartados_ == 0) return;
    TF_ArquivoRetornoDetalhe& f = **form_;
    std::string texto = "ATENÇÃO: verifique a importação do arquivo " + f.NomeArquivoRetorno + ".";
    // A file of another layout, or one whose record codes were changed on the
    // way (lower-case segment letters), reads nothing: said with its lines.
    if (lidos_ == 0)
        texto += "\rO arquivo não tem registro de detalhe do leiaute: nenhum foi lido nas " +
                 fmt::IntToStr(static_cast<std::int64_t>(arquivo_.LineCount())) + " linhas do arquivo.";
    if (!trailer_) texto += "\rO arquivo não tem o registro trailer: pode estar incompleto.";
    texto += "\rRegistros de detalhe lidos: " + fmt::IntToStr(lidos_) + "; descartados: " +
             fmt::IntToStr(descartados_) + ".";
    const std::string log = LogFilePath(kLogRetorno);
    std::string entrada = texto + "\rLog: " + log;
    for (char& c : entrada)
        if (c == '\r') c = ' ';
    GravaNoLog(procedimento_ + ": " + entrada);
    // A disk that filled midway took only the first of this import's entries.
    const int tentadas = entradas_do_log.tentadas - tentadas_antes_;
    const int gravadas = entradas_do_log.gravadas - gravadas_antes_;
    if (gravadas == tentadas)
        texto += "\rLog: " + log;
    else if (gravadas == 0)
        texto += "\rO log não pôde ser gravado: " + log;
    else
        texto += "\rO log recebeu " + fmt::IntToStr(gravadas) + " de " + fmt::IntToStr(tentadas) +
                 " entradas: " + log;
    f.Mensagem(texto, kMensagemAdvertencia);
}

TF_ArquivoRetornoDetalhe& FormularioRetorno(TF_ArquivoRetornoDetalhe** form) {
    if (form == nullptr || *form == nullptr) throw Error("Formulário de retorno não informado.");
    TF_ArquivoRetornoDetalhe& f = **form;
    const auto falta = [](const char* parte) {
        throw Error(std::string("Componente ") + parte + " do formulário de retorno não informado.");
    };
    if (f.cdsRetorno == nullptr) falta("cdsRetorno");
    if (f.cdsErros == nullptr) falta("cdsErros");
    if (f.qryLocalizaTitulo == nullptr) falta("qryLocalizaTitulo");
    if (f.rgLayout == nullptr) falta("rgLayout");
    if (f.ProgressaoImportacao == nullptr) falta("ProgressaoImportacao");
    return f;
}

void VerificaNomeArquivo(TF_ArquivoRetornoDetalhe& f, double banco, std::string_view msg_nome_arquivo,
                         std::string_view msg_verifique) {
    if (f.ValidaNomeArquivoRetorno(f.NomeArquivoRetorno, banco)) return;
    f.Mensagem(std::string(msg_nome_arquivo) + "\r" + std::string(msg_verifique), kMensagemAdvertencia);
    throw Abort();
}

TextFileReader AbreArquivoRetorno(TF_ArquivoRetornoDetalhe& f) {
    TextFileReader arquivo(f.NomeArquivoRetorno);
    f.ProgressaoImportacao->SetPosition(0);
    f.ProgressaoImportacao->SetMax(static_cast<int>(arquivo.LineCount()));
    return arquivo;
}

void LeRegistros(TF_ArquivoRetornoDetalhe** form, const TextFileReader& arquivo, std::string_view procedimento,
                 const FormaRegistros& forma, const LeituraRegistro& registro) {
    ConferenciaRetorno conferencia(form, procedimento, arquivo);
    LeRegistros(form, arquivo, conferencia, forma, registro);
    conferencia.Conclui();
}

void LeRegistros(TF_ArquivoRetornoDetalhe** form, const TextFileReader& arquivo, ConferenciaRetorno& conferencia,
                 const FormaRegistros& forma, const LeituraRegistro& registro) {
    const CacheConsultas consultas;
    // The import writes nothing: its statements share one read transaction on
    // each connection they run on, the library's and the one of the host's
    // title query.
    const db::ReadTransaction leitura(&Conexao());
    const db::ReadTransaction leitura_titulos(
        *form != nullptr && (*form)->qryLocalizaTitulo != nullptr ? (*form)->qryLocalizaTitulo->GetConnection()
                                                                  : nullptr);
    for (std::size_t i = 0; i < arquivo.LineCount(); ++i) {
        std::string linha = arquivo.Line(i);
        TF_ArquivoRetornoDetalhe& f = **form;
        f.ProgressaoImportacao->StepBy(1);
        if (forma.trailer && forma.trailer(linha)) conferencia.Trailer();
        if (forma.detalhe && forma.detalhe(linha)) {
            if (!conferencia.Aceita(i, linha, forma)) continue;
            if (const std::size_t n = utf8::Length(linha); n < forma.tamanho) linha.append(forma.tamanho - n, ' ');
        }
        conferencia.Guarda(i, [&] { registro(f, linha, static_cast<int>(i + 1)); });
    }
}

}  // namespace korva::retorno
