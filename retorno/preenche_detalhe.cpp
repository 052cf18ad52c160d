// Completion of a return row from the host's title query: due date and
// whether it was overdue, the occurrence's description, the accounting codes
// the host posts with, the split of the amount paid, account and agency, and
// a note when the row cannot be matched.
#include <array>
#include <cstdint>
#include <string>

#include "include/korva/retorno_form.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/db/query.h"
#include "retorno/consulta.h"
#include "retorno/sql_buscas.h"

namespace korva {
namespace {

constexpr std::string_view kAvisoAbatimento =
    "Nos parametros financeiros foi informado que quando houver desconto terá que gerar uma instrução de "
    "abatimento porém a mesma não foi configurada, por favor, informe-a na aba \"Cobrança, quadro Arquivos "
    "Remessa/Retorno, campo Forma de Desconto";

// The title query as last opened by the completion, and in which import.
struct ConsultaTitulo {
    const db::Query* q = nullptr;
    std::uint64_t importacao = 0;
    std::array<double, 4> valores{};
    bool operator==(const ConsultaTitulo&) const = default;
};
ConsultaTitulo g_ultima;  // the host's GUI thread only, like every import

// A column of the title query's row, read where it is stored; null when the
// query gave no row.
class Coluna {
public:
    Coluna(const db::Query& q, std::string_view nome) : f_(q.IsEmpty() ? nullptr : &q.FieldByName(nome)) {}
    bool IsNull() const { return f_ == nullptr || f_->IsNull(); }
    double AsFloat() const { return f_ == nullptr ? 0 : f_->AsFloat(); }
    std::string AsString() const { return f_ == nullptr ? std::string() : f_->AsString(); }
    data::Variant Value() const { return f_ == nullptr ? data::Variant() : f_->Value(); }

private:
    const data::Field* f_;
};

fmt::TDateTime DataOuZero(const data::Variant& v) { return v.IsNull() ? 0 : v.AsDateTime(); }
fmt::TDateTime DataOuZero(const Coluna& c) { return DataOuZero(c.Value()); }

// The split reads its values as texts and converts them strictly: a null or
// non-numeric value cancels the record rather than splitting wrong amounts.
double Estrito(const data::Variant& v) { return fmt::StrToFloat(v.AsString()); }
double Estrito(const Coluna& c) { return Estrito(c.Value()); }
// The host stores a title without a discount with a null percentage: that is
// no discount, not a value missing. A text that is no number still cancels.
double PercentualDesconto(const Coluna& c) { return c.IsNull() ? 0 : Estrito(c); }
// Far finer than a centavo, far coarser than the binary noise of an amount.
constexpr int kCasasDesconto = 6;

}  // namespace

bool TF_ArquivoRetornoDetalhe::PreencheDetalheRetorno(bool PreencheDescricao, bool PreencheContabil,
                                                      double ContaCorrente, double ContaOriginal, double Titulo,
                                                      bool PreencheValores, bool PreencheConta,
                                                      bool PreencheAgencia) {
    data::DataSet& ds = *cdsRetorno;
    db::Query& q = *qryLocalizaTitulo;

    const ConsultaTitulo consulta{&q, retorno::CacheConsultas::Atual() ? retorno::CacheConsultas::Atual()->Serie() : 0,
                                  {Titulo, ContaCorrente, ContaOriginal, ds.FieldByName("CARTEIRA_BANCO").AsFloat()}};
    // An import only reads: the row the query gave for the same four values
    // earlier in it (a CNAB 240 segment U after its segment T) is still the
    // database's, and is not read again.
    if (!(consulta.importacao != 0 && consulta == g_ultima && q.Active() && q.RecNo() <= 1)) {
        g_ultima = {};
        q.Close();
        q.ParamByName("sequencial_titulo_receber").SetAsFloat(Titulo);
        q.ParamByName("sequencial_conta_corrente").SetAsFloat(ContaCorrente);
        q.ParamByName("SEQUENCIAL_CONTA_ORIGINAL").SetAsFloat(ContaOriginal);
        q.ParamByName("CARTEIRA_BANCO").SetAsFloat(consulta.valores[3]);
        q.Open();
        g_ultima = consulta;
    }
    const bool temLinha = !q.IsEmpty();
    const bool semTitulo = Coluna(q, "SEQUENCIAL_TITULO_RECEBER").IsNull();
    const bool semConta = Coluna(q, "SEQUENCIAL_CONTA_CORRENTE").IsNull();
    const bool achou = temLinha && !semTitulo && !semConta;

    if (ds.State() != data::DataSetState::Insert && ds.State() != data::DataSetState::Edit) ds.Edit();

    fmt::TDateTime base = ds.FieldByName("DATA_OPERACAO").IsNull() ? ds.FieldByName("DATA_MOVIMENTO").AsDateTime()
                                                                  : ds.FieldByName("DATA_OPERACAO").AsDateTime();
    if (base <= 0) base = ds.FieldByName("DATA_CREDITO").AsDateTime();

    const fmt::TDateTime vencimento = DataOuZero(Coluna(q, "DATA_VENCIMENTO"));
    ds.FieldByName("VENCIDO").SetAsInteger(vencimento < base ? 1 : 0);
    ds.FieldByName("DATA_VENCIMENTO").SetAsDateTime(vencimento);
    ds.FieldByName("CARTEIRA_TITULO").SetAsFloat(Coluna(q, "CARTEIRA_ESP_COBRANCA").AsFloat());

    const int ocorrencia = static_cast<int>(ds.FieldByName("CODIGO_OCORRENCIA").AsInteger());
    const int banco = static_cast<int>(CodigoBancoRetorno);
    // The translation does not change within the call: asked once for both uses.
    const int instrucao = TrocaInstrucaoRetorno(ocorrencia, banco);
    if (PreencheDescricao) {
        // What GetFieldValue reads, through the statement kept for the import.
        const data::Variant descricao = retorno::CacheConsultas::Lembrada(retorno::sql::kDescricao, instrucao, 0, [&] {
            retorno::Consulta d(retorno::sql::kDescricao);
            d.Param("1").SetAsInteger(instrucao);
            return data::Variant(d.Abre() ? d.Campo("DESCRICAO").AsString() : std::string());
        });
        ds.FieldByName("DESCRICAO_OCORRENCIA").SetAsString(descricao.AsString());
    }

    data::Field& obs = ds.FieldByName("OBS_IMPORTACAO");
    // Only a row that cannot be matched names its key.
    const auto chaveTitulo = [Titulo] { return "Chave Tít(" + fmt::FloatToStr(Titulo) + ")"; };
    if (!temLinha) {
        obs.SetAsString(chaveTitulo() + " Chave Conta Corrente(" + fmt::FloatToStr(ContaCorrente) +
                        ") não encontrados!");
        return false;
    }
    if (instrucao == 0) {
        obs.SetAsString(chaveTitulo() + " - Código Instrução (" + ds.FieldByName("CODIGO_OCORRENCIA").AsString() +
                        ") Não Cadastrado para esse Banco. Por favor Verifique no cadasro de Instrução Cobrança, "
                        "Grade Instrução Banco !");
        return achou;
    }
    if (!achou) {
        if (semTitulo)
            obs.SetAsString(chaveTitulo() + " não encontrado!");
        else if (semConta)
            obs.SetAsString("Chave Conta Corrente(" + fmt::FloatToStr(ContaCorrente) + ") não encontrados!");
    }

    const Coluna abatimento(q, "INSTRUCAO_ABATIMENTO_COBRANCA");
    if (Coluna(q, "TIPO_DESCONTO_COBRANCA").AsString() == "I" && (abatimento.IsNull() || abatimento.AsFloat() <= 0)) {
        Mensagem(kAvisoAbatimento, kMensagemAdvertencia);
        throw Abort();
    }

    if (PreencheContabil) {
        for (const char* c : {"CODIGO_EMPRESA", "CONTA_ACRESCIMO1", "CONTA_DESCONTO1", "CODIGO_TIPO_BAIXA",
                              "CODIGO_HISTORICO"})
            ds.FieldByName(c).SetAsFloat(Coluna(q, c).AsFloat());
        for (const char* c : {"CODIGO_ESPECIE_MOVIMENTO", "NUMERO_TITULO", "VALOR_LIQUIDAR_RETORNO"})
            ds.FieldByName(c).SetAsString(Coluna(q, c).AsString());
        ds.FieldByName("ATUALIZA_NOSSO_NUMERO").SetAsInteger(Coluna(q, "NOSSO_NUMERO").AsString() == "." ? 1 : 0);
    }

    if (PreencheValores && !semTitulo) {
        const double aberto = Estrito(Coluna(q, "VALOR"));
        const double pago = Estrito(ds.FieldByName("VALOR_PAGO").Value());
        double desconto = 0, acrescimo = 0, bruto, percentual = 0;
        const fmt::TDateTime movimento = ds.FieldByName("DATA_MOVIMENTO").AsDateTime();
        if (pago > aberto) {
            acrescimo = pago - aberto;
            bruto = aberto;
        } else if (pago != 0 && movimento <= DataOuZero(Coluna(q, "DATA_DESCONTO")) &&
                   (percentual = PercentualDesconto(Coluna(q, "DESCONTO"))) > 0 &&
                   Estrito(Coluna(q, "QTD_RECEBIMENTO")) == 0) {
            // Paid in time for the title's discount, and its first receipt:
            // the payer takes of it only what he left unpaid (paid in full,
            // none). Nothing paid (a write-off, a rejection) takes none either,
            // as outside the window. Compared as decimals, a shortfall of just the discount
            // held a hair below it in binary still takes it as it stands.
            desconto = aberto * percentual / 100;
            const double falta = aberto - pago;
            if (fmt::DecimalRound(falta, kCasasDesconto) < fmt::DecimalRound(desconto, kCasasDesconto))
                desconto = falta;
            bruto = pago + desconto;
        } else if (pago < aberto && pago != 0) {
            desconto = aberto - pago;
            bruto = pago + desconto;
        } else {
            bruto = pago;
        }
        ds.FieldByName("VALOR_TITULO").SetAsFloat(aberto);
        ds.FieldByName("VALOR_DESCONTO").SetAsFloat(desconto);
        ds.FieldByName("VALOR_ACRESCIMO").SetAsFloat(acrescimo);
        ds.FieldByName("VALOR_PAGO").SetAsFloat(pago);
        ds.FieldByName("VALOR_BRUTO").SetAsFloat(bruto);
        ds.FieldByName("VALOR_ABERTO").SetAsFloat(aberto);
    }

    if (PreencheConta) {
        ds.FieldByName("NUMERO_CONTA_CORRENTE").SetValue(Coluna(q, "NUMERO_CONTA").Value());
        ds.FieldByName("DIGITO_CONTA_CORRENTE").SetAsString(Coluna(q, "DIGITO_CONTA").AsString());
    }
    if (PreencheAgencia) {
        ds.FieldByName("NUMERO_AGENCIA").SetValue(Coluna(q, "CODIGO_AGENCIA").Value());
        ds.FieldByName("DIGITO_AGENCIA").SetAsString(Coluna(q, "DIGITO_AGENCIA").AsString());
    }
    return achou;
}

}  // namespace korva
