/*
 * Buffers and stores the repeating groups of one line of the portfolio-manager file. kGrupos
 * describes each group's buffer, target table, key sequence and columns; kTagsGrupos maps each
 * group tag to its group, its role and the column it fills, found through a 128×128 lookup built
 * once. For each line the caller runs Limpa, then Carrega for every field in order, then Conclui,
 * and Grava when the line's report row was stored. The row being filled is the buffer's row in
 * Edit or Insert state, so the order of a line's tags decides which row each field lands in.
 */
#include "boavista/grupos_gerenciador.h"

#include <optional>

#include "boavista/conversoes.h"
#include "boavista/mensagens.h"
#include "boavista/conexao.h"
#include "frame/korva7.h"
#include "platform/base/errors.h"
#include "platform/base/utf8.h"

namespace korva {
namespace {

using data::FieldType;
using G = GruposGerenciador;

// Column order matters twice: it sets the buffer's field layout after the item id, and it sets the
// insert's parameter order after the key and the item id, which Grava matches by position.
constexpr ColunaGrupo kSocios[] = {
    {"SOCIOS_ADMINISTRADORES_QTDE", FieldType::Float},
    {"TIPO_SOCIO_ADMINISTRADOR", FieldType::Int32},
    {"CPF_SOCIO_ADMINISTRADOR", FieldType::String, 20},
    {"CNPJ_SOCIO_ADMINISTRADOR", FieldType::String, 20},
    {"RAZAO_SOCIAL", FieldType::String, 60},
    {"TIPO_RELACIONAMENTO", FieldType::Int32},
    {"PARTICIPACAO", FieldType::Float},
    {"CARGO", FieldType::String, 60},
    {"DATA_ENTRADA", FieldType::DateTime},
    {"DATA_SAIDA", FieldType::DateTime},
};
constexpr ColunaGrupo kParticipacao[] = {
    {"QUANTIDADE_PARTICIPACAO", FieldType::Float},
    {"CNPJ", FieldType::String, 20},
    {"RAZAO_SOCIAL", FieldType::String, 60},
    {"TIPO_RELACIONAMENTO", FieldType::Int32},
    {"PARTICIPACAO", FieldType::Float},
    {"CARGO", FieldType::String, 60},
    {"DATA_ENTRADA", FieldType::DateTime},
    {"DATA_SAIDA", FieldType::DateTime},
};
constexpr ColunaGrupo kHistorico[] = {
    {"MOEDA", FieldType::String, 20},
    {"DATA_PAGAMENTO_TITULOS", FieldType::String, 20},
    {"FORNECEDORES", FieldType::Float},
    {"QTDE_TITULOS", FieldType::Float},
    {"VALOR_TOTAL_PAGAMENTOS", FieldType::Float},
    {"PERCENT_PONTUAL", FieldType::Float},
    {"PERCENT_ATRASO_6_15", FieldType::Float},
    {"PERCENT_ATRASO_16_30", FieldType::Float},
    {"PERCENT_ATRASO_31_60", FieldType::Float},
    {"PERCENT_ATRASO_MAIS_60", FieldType::Float},
    {"MEDIA_ATRASO", FieldType::Float},
};
constexpr ColunaGrupo kVencidos[] = {
    {"DATA", FieldType::DateTime},
    {"RAZAO_SOCIAL_INFORMANTE", FieldType::String, 55},
    {"MOEDA", FieldType::String, 20},
    {"VALOR", FieldType::Float},
};
constexpr ColunaGrupo kProtestados[] = {
    {"DATA", FieldType::DateTime},
    {"MOEDA", FieldType::String, 20},
    {"VALOR", FieldType::Float},
    {"CIDADE_CARTORIO", FieldType::String, 30},
    {"CODIGO_CIDADE", FieldType::Float},
    {"ESTADO", FieldType::String, 20},
    {"NUMERO_CARTORIO", FieldType::Float},
};
// The buffer holds 65 characters, while the loader of "@O0" cuts the text to 62.
constexpr ColunaGrupo kComplementares[] = {
    {"CAMPO_TEXTO", FieldType::String, 65},
};
constexpr ColunaGrupo kConsultantes[] = {
    {"DATA_CONSULTA", FieldType::DateTime},
    {"RAZAO_SOCIAL_CONSULTANTE", FieldType::String, 60},
};

// In the order of GruposGerenciador::Indice.
const GrupoGerenciador kGrupos[] = {
    {"MT_SocioAdministradores", "SOCIOS_ADMINISTRADORES", "ID_SOCIOS_ADMINISTRADORES",
     "KORVA_FIN.SQ_SOCIOS_ADMINISTRADORES", "Erro ao inserir SÓCIOS E ADMINISTRADORES: ", kSocios},
    {"MT_ParticipacaoOutrasEmpresa", "PARTICIPACAO_OUTRAS_EMPRESAS", "ID_PARTICIPACAO_OUTRAS_EMPRESA",
     "KORVA_FIN.SQ_PARTICIPACAO_OUTRAS_EMPRESA", "Erro ao inserir PARTICIPAÇÃO EM OUTRAS EMPRESAS: ",
     kParticipacao},
    {"MT_HistoricoPagtoUltimoAno", "HISTORICO_PAGTO_ULTIMO_ANO", "ID_HISTORICO_PAGTO_ULTIMO_ANO",
     "KORVA_FIN.SQ_HISTORICO_PAGTO_ULTIMO_ANO", "Erro ao inserir HISTÓRICO DE PAGAMENTOS NO ÚLTIMO ANO: ",
     kHistorico},
    {"MT_UltimosTitulosVencidos", "ULTIMOS_TITULOS_VENCIDOS", "ID_ULTIMOS_TITULOS_VENCIDOS",
     "KORVA_FIN.SQ_ULTIMOS_TITULOS_VENCIDOS",
     "Erro ao inserir DADOS DOS ÚLTIMOS 5 TÍTULOS VENCIDOS E NÃO PAGOS: ", kVencidos},
    {"MT_UltimosTitulosProtestados", "ULTIMOS_TITULOS_PROTESTADOS", "ID_ULTIMOS_TITULOS_PROTESTADO",
     "KORVA_FIN.SQ_ULTIMOS_TITULOS_PROTESTADOS", "Erro ao inserir DADOS DOS ÚLTIMOS TÍTULOS PROTESTADOS: ",
     kProtestados},
    {"MT_ComplementaresInformacoes", "COMPLEMENTARES_INFORMACOES", "ID_COMPLEMENTARES_INFORMACOES",
     "KORVA_FIN.SQ_COMPLEMENTARES_INFORMACOES", "Erro ao inserir INFORMAÇÕES COMPLEMENTARES: ",
     kComplementares},
    // The latest inquirers are read but not stored: their table has no key
    // sequence.
    {"MT_UltimosConsultantes", "ULTIMOS_CONSULTANTES", "ID_ULTIMOS_CONSULTANTES", nullptr, nullptr,
     kConsultantes},
};

// What a group tag does to its buffer.
enum class Papel {
    Contagem,  // the announced count of a counted group
    Inicio,    // begins a row (a counted group may fill its current one again)
    Campo,     // fills the current row
    Completa,  // fills the current row and completes it
    Linha,     // adds one complete row
    Moeda,     // the currency of the payment rows that follow
};
enum class Conv { Texto, Inteiro, Numero, Valor, Data, MesAno };

// Only Contagem and Moeda entries leave coluna null. limite applies to Texto only, where 0 means
// the field's own capacity decides.
struct TagGrupo {
    const char* tag;
    G::Indice grupo;
    Papel papel;
    const char* coluna = nullptr;
    Conv conv = Conv::Texto;
    int limite = 0;
};

// 43 entries, so each position fits the int8_t lookup. "40" also names report columns; here it
// only sets the currency.
constexpr TagGrupo kTagsGrupos[] = {
    {"R0", G::kSociosAdministradores, Papel::Contagem},
    {"R1", G::kSociosAdministradores, Papel::Inicio, "TIPO_SOCIO_ADMINISTRADOR", Conv::Inteiro},
    {"R2", G::kSociosAdministradores, Papel::Campo, "CPF_SOCIO_ADMINISTRADOR", Conv::Texto, 20},
    {"R3", G::kSociosAdministradores, Papel::Campo, "CNPJ_SOCIO_ADMINISTRADOR", Conv::Texto, 20},
    {"R4", G::kSociosAdministradores, Papel::Campo, "RAZAO_SOCIAL", Conv::Texto, 50},
    {"R5", G::kSociosAdministradores, Papel::Campo, "TIPO_RELACIONAMENTO", Conv::Inteiro},
    {"R6", G::kSociosAdministradores, Papel::Campo, "PARTICIPACAO", Conv::Valor},
    {"R7", G::kSociosAdministradores, Papel::Campo, "CARGO", Conv::Texto, 20},
    {"R8", G::kSociosAdministradores, Papel::Campo, "DATA_ENTRADA", Conv::Data},
    {"R9", G::kSociosAdministradores, Papel::Campo, "DATA_SAIDA", Conv::Data},
    {"S0", G::kParticipacaoOutrasEmpresas, Papel::Contagem},
    {"S1", G::kParticipacaoOutrasEmpresas, Papel::Inicio, "CNPJ", Conv::Texto, 20},
    {"S2", G::kParticipacaoOutrasEmpresas, Papel::Campo, "RAZAO_SOCIAL", Conv::Texto, 50},
    {"S3", G::kParticipacaoOutrasEmpresas, Papel::Campo, "TIPO_RELACIONAMENTO", Conv::Numero},
    {"S4", G::kParticipacaoOutrasEmpresas, Papel::Campo, "PARTICIPACAO", Conv::Valor},
    {"S5", G::kParticipacaoOutrasEmpresas, Papel::Campo, "CARGO", Conv::Texto, 20},
    {"S6", G::kParticipacaoOutrasEmpresas, Papel::Campo, "DATA_ENTRADA", Conv::Data},
    {"S7", G::kParticipacaoOutrasEmpresas, Papel::Campo, "DATA_SAIDA", Conv::Data},
    {"T0", G::kUltimosConsultantes, Papel::Inicio, "DATA_CONSULTA", Conv::Data},
    {"T1", G::kUltimosConsultantes, Papel::Completa, "RAZAO_SOCIAL_CONSULTANTE", Conv::Texto, 55},
    {"40", G::kHistoricoPagtoUltimoAno, Papel::Moeda},
    {"V1", G::kHistoricoPagtoUltimoAno, Papel::Inicio, "DATA_PAGAMENTO_TITULOS", Conv::MesAno},
    {"V2", G::kHistoricoPagtoUltimoAno, Papel::Campo, "FORNECEDORES", Conv::Numero},
    {"V3", G::kHistoricoPagtoUltimoAno, Papel::Campo, "QTDE_TITULOS", Conv::Numero},
    {"V4", G::kHistoricoPagtoUltimoAno, Papel::Campo, "VALOR_TOTAL_PAGAMENTOS", Conv::Valor},
    {"V5", G::kHistoricoPagtoUltimoAno, Papel::Campo, "PERCENT_PONTUAL", Conv::Valor},
    {"V6", G::kHistoricoPagtoUltimoAno, Papel::Campo, "PERCENT_ATRASO_6_15", Conv::Valor},
    {"V7", G::kHistoricoPagtoUltimoAno, Papel::Campo, "PERCENT_ATRASO_16_30", Conv::Valor},
    {"V8", G::kHistoricoPagtoUltimoAno, Papel::Campo, "PERCENT_ATRASO_31_60", Conv::Valor},
    {"V9", G::kHistoricoPagtoUltimoAno, Papel::Campo, "PERCENT_ATRASO_MAIS_60", Conv::Valor},
    {"VA", G::kHistoricoPagtoUltimoAno, Papel::Campo, "MEDIA_ATRASO", Conv::Valor},
    {"EA", G::kUltimosTitulosVencidos, Papel::Inicio, "DATA", Conv::Data},
    {"EB", G::kUltimosTitulosVencidos, Papel::Campo, "RAZAO_SOCIAL_INFORMANTE", Conv::Texto, 55},
    {"EC", G::kUltimosTitulosVencidos, Papel::Campo, "MOEDA", Conv::Texto},
    {"ED", G::kUltimosTitulosVencidos, Papel::Campo, "VALOR", Conv::Valor},
    {"8A", G::kUltimosTitulosProtestados, Papel::Inicio, "DATA", Conv::Data},
    {"8B", G::kUltimosTitulosProtestados, Papel::Campo, "MOEDA", Conv::Texto},
    {"8C", G::kUltimosTitulosProtestados, Papel::Campo, "VALOR", Conv::Valor},
    {"8D", G::kUltimosTitulosProtestados, Papel::Campo, "CIDADE_CARTORIO", Conv::Texto, 30},
    {"8E", G::kUltimosTitulosProtestados, Papel::Campo, "CODIGO_CIDADE", Conv::Numero},
    {"8F", G::kUltimosTitulosProtestados, Papel::Campo, "ESTADO", Conv::Texto},
    {"8G", G::kUltimosTitulosProtestados, Papel::Campo, "NUMERO_CARTORIO", Conv::Numero},
    {"O0", G::kComplementaresInformacoes, Papel::Linha, "CAMPO_TEXTO", Conv::Texto, 62},
};

// Tag -> entry of kTagsGrupos, for tags of two ASCII characters.
const TagGrupo* TagDeGrupo(std::string_view tag) {
    // -1 in each slot that holds no group tag; the table is filled once, at the first call.
    static const std::array<std::int8_t, 128 * 128> index = [] {
        std::array<std::int8_t, 128 * 128> out;
        out.fill(-1);
        for (std::size_t i = 0; i < std::size(kTagsGrupos); ++i)
            out[static_cast<std::size_t>(kTagsGrupos[i].tag[0] * 128 + kTagsGrupos[i].tag[1])] =
                static_cast<std::int8_t>(i);
        return out;
    }();
    if (tag.size() != 2) return nullptr;
    const auto a = static_cast<unsigned char>(tag[0]), b = static_cast<unsigned char>(tag[1]);
    if (a >= 128 || b >= 128) return nullptr;
    const int i = index[a * 128u + b];
    return i < 0 ? nullptr : &kTagsGrupos[i];
}

// True while the table has a row that is not yet posted.
bool Editando(const data::MemTable& t) {
    return t.State() == data::DataSetState::Edit || t.State() == data::DataSetState::Insert;
}

// The current row open for filling; false when the group has no row yet.
bool AbreLinhaAtual(data::MemTable& t) {
    // A posted row is reopened with Edit, so a field that comes after its row was completed
    // rewrites the last row. For example, a second "@T1" after "@T0" "@T1" rewrites and reposts
    // the same consultant row.
    if (Editando(t)) return true;
    if (t.IsEmpty()) return false;
    t.Last();
    t.Edit();
    return true;
}

// Posts any pending row before appending. The item id is set when the row begins, so later fields
// do not change it.
void NovaLinha(data::MemTable& t, double id_item) {
    if (Editando(t)) t.Post();
    t.Append();
    t.FieldByName("ID_ITEM_RETORNO_BOA_VISTA").SetAsFloat(id_item);
}

void Atribui(data::Field& f, const TagGrupo& t, std::string_view v) {
    switch (t.conv) {
        case Conv::Texto: {
            std::string_view s = boavista::Primeiros(v, t.limite);
            // A text its loader does not cut ("@EC", "@8B", "@8F") is cut to
            // the buffer's capacity.
            if (f.Size() > 0) s = utf8::Left(s, static_cast<std::size_t>(f.Size()));
            f.SetAsString(s);
            return;
        }
        case Conv::Inteiro:
            // Integers, numbers and values are converted even when blank, as boavista's converters
            // treat the text.
            f.SetAsInteger(boavista::Inteiro(v));
            return;
        case Conv::Numero:
            f.SetAsFloat(boavista::Numero(v));
            return;
        case Conv::Valor:
            f.SetAsFloat(boavista::Valor(v));
            return;
        case Conv::Data:
            // Unlike the report's dates, "00000000" is no empty date here.
            if (!v.empty()) f.SetAsDateTime(boavista::Data(v));
            return;
        case Conv::MesAno:
            // The month is stored as text, for example "032024" as "03/2024".
            if (!v.empty()) f.SetAsString(boavista::MesAno(v));
            return;
    }
}

}  // namespace

// Exposes the same table that the constructor and Grava index by GruposGerenciador::Indice.
std::span<const GrupoGerenciador> GruposGerenciadorDef() { return kGrupos; }

GruposGerenciador::GruposGerenciador() {
    for (int i = 0; i < kQuantidade; ++i) {
        data::MemTable& t = buffers_[i];
        t.SetName(kGrupos[i].buffer);
        t.FieldDefs().Add("ID_ITEM_RETORNO_BOA_VISTA", FieldType::Float);
        // Each buffer's field 0 is the item id, followed by the group's columns in order. Grava
        // reads the fields by that position.
        for (const ColunaGrupo& c : kGrupos[i].colunas) t.FieldDefs().Add(c.nome, c.tipo, c.tamanho);
        t.CreateDataSet();
    }
}

GruposGerenciador::~GruposGerenciador() = default;

void GruposGerenciador::Limpa() {
    Qtde_SocioAdm = P3 = 0;
    Qtde_OutrasEmpresa = P4 = 0;
    V_Moeda.clear();
    for (data::MemTable& t : buffers_) {
        // A pending row is cancelled first so that the emptying starts from a browse state.
        if (Editando(t)) t.Cancel();
        t.EmptyDataSet();
    }
}

bool GruposGerenciador::Carrega(std::string_view tag, std::string_view value, double id_item) {
    const TagGrupo* t = TagDeGrupo(tag);
    if (!t) return false;
    data::MemTable& buffer = buffers_[t->grupo];
    const bool socios = t->grupo == kSociosAdministradores;
    // For the groups other than partners, these references point at the holdings counters. Only
    // the partners and holdings branches below use them.
    std::int64_t& qtde = socios ? Qtde_SocioAdm : Qtde_OutrasEmpresa;
    std::int64_t& falta = socios ? P3 : P4;
    switch (t->papel) {
        case Papel::Contagem:
            // "@R0" of "02" sets both the count and the countdown to 2.
            qtde = falta = boavista::Inteiro(value);
            return true;
        case Papel::Moeda:
            V_Moeda = value;
            return true;
        case Papel::Inicio:
            if (t->grupo == kSociosAdministradores || t->grupo == kParticipacaoOutrasEmpresas) {
                // While the countdown still equals the announced count the
                // start tag fills the current row again; every other start
                // tag begins a row, also beyond the announced count.
                if (qtde == falta && AbreLinhaAtual(buffer))
                    buffer.FieldByName("ID_ITEM_RETORNO_BOA_VISTA").SetAsFloat(id_item);
                else
                    NovaLinha(buffer, id_item);
                // Every row of the group records the announced count, not its own position.
                buffer.FieldByName(socios ? "SOCIOS_ADMINISTRADORES_QTDE" : "QUANTIDADE_PARTICIPACAO")
                    .SetAsFloat(static_cast<double>(qtde));
                Atribui(buffer.FieldByName(t->coluna), *t, value);
                --falta;
                return true;
            }
            // The other groups begin a new row at each start tag.
            NovaLinha(buffer, id_item);
            Atribui(buffer.FieldByName(t->coluna), *t, value);
            if (t->grupo == kHistoricoPagtoUltimoAno)
                buffer.FieldByName("MOEDA").SetAsString(utf8::Left(V_Moeda, 20));
            return true;
        case Papel::Campo:
        case Papel::Completa:
            if (!AbreLinhaAtual(buffer)) return true;  // no row of the group yet on this line
            Atribui(buffer.FieldByName(t->coluna), *t, value);
            // Posting here lets the group's next start tag append without relying on NovaLinha's
            // post.
            if (t->papel == Papel::Completa) buffer.Post();
            return true;
        case Papel::Linha:
            // Each "@O0" is a whole row of its own.
            NovaLinha(buffer, id_item);
            Atribui(buffer.FieldByName(t->coluna), *t, value);
            buffer.Post();
            return true;
    }
    return true;
}

void GruposGerenciador::Conclui() {
    for (data::MemTable& t : buffers_)
        if (Editando(t)) t.Post();
}

void GruposGerenciador::Grava() {
    for (int i = 0; i < kQuantidade; ++i) {
        const GrupoGerenciador& g = kGrupos[i];
        // Groups without a sequence are never written; among those shown, that is the latest
        // inquirers.
        if (!g.sequencia) continue;
        data::MemTable& buffer = buffers_[i];
        // An empty buffer is skipped before its insert statement would be made.
        if (buffer.IsEmpty()) continue;
        if (!inserts_[i]) {
            // The same order as the buffer, shifted by one: the key first, then the item id at
            // field 0, then the columns.
            std::vector<std::string> cols{g.chave, "ID_ITEM_RETORNO_BOA_VISTA"};
            for (const ColunaGrupo& c : g.colunas) cols.emplace_back(c.nome);
            inserts_[i] = std::make_unique<InsercaoBoaVista>(BlocoInsercao(std::string("KORVA_FIN.") + g.tabela, cols),
                                                             cols);
        }
        InsercaoBoaVista& insert = *inserts_[i];
        for (buffer.First(); !buffer.Eof(); buffer.Next()) {
            try {
                // Reset for each row, since null dates below are left unbound.
                insert.Limpa();
                // A key is drawn for each row, even for a row whose insert then fails.
                insert[0].SetAsFloat(GetSequence(g.sequencia));
                insert[1].SetAsFloat(buffer.Fields()[0].AsFloat());
                for (std::size_t c = 0; c < g.colunas.size(); ++c) {
                    // Buffer field c+1 binds to parameter c+2, because the key occupies parameter
                    // 0.
                    const data::Field& f = buffer.Fields()[static_cast<int>(c) + 1];
                    db::Param& p = insert[c + 2];
                    // Numbers are bound also when absent (as 0, as the field
                    // reads); dates and the payment month only when present.
                    switch (f.DataType()) {
                        case FieldType::Float:
                            p.SetAsFloat(f.AsFloat());
                            break;
                        case FieldType::Int32:
                            p.SetAsInteger(f.AsInteger());
                            break;
                        case FieldType::DateTime:
                            if (!f.IsNull()) p.SetAsDateTime(f.AsDateTime());
                            break;
                        default:
                            // Text columns, including the payment month, go as strings.
                            p.SetAsString(f.AsString());
                            break;
                    }
                }
                insert.Executa();
            } catch (const Error& e) {
                MostraMensagem("ImportaArquivoGerenciador", g.prefixo_erro + std::string(e.what()), e);
                // The import's transaction went with this row (a full disk):
                // the batch is not stored, nothing after it may be.
                if (ConexaoBoaVista().TransactionEnded()) throw;
            }
        }
    }
}

}  // namespace korva
