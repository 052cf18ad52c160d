// The collection routines of the remittance side that the statements of
// every bank's layout call: the remittance date and the assignor code as the
// layouts write them, the rebate-only check, TO_DATE and GREATEST.
#include <string>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/db/query.h"
#include "platform/db/standin/instrucao_enviada.h"
#include "platform/db/standin/registry.h"

namespace korva::db::standin {
namespace {

std::string Dois(int v) { return utf8::PadLeft(fmt::IntToStr(v), 2, '0'); }

// The remittance date as every demo bank takes it: DDMMYY.
data::Variant FormataDataRemessa(Session&, Args a) {
    if (a[1].IsNull()) return {};
    const fmt::Date d = fmt::DecodeDate(a[1].AsFloat());
    return Dois(d.day) + Dois(d.month) + Dois(d.year % 100);
}

// The assignor code and its digit, joined.
data::Variant FormataCodigoCedente(Session&, Args a) {
    return (a[1].IsNull() ? std::string() : a[1].AsString()) + (a[2].IsNull() ? std::string() : a[2].AsString());
}

// TO_DATE(text, mask) for the masks of day, month and year (DD, MM, YYYY, YY)
// with any separators: the instructions' complements hold a date so.
data::Variant ToDate(Session&, Args a) {
    if (a[0].IsNull()) return {};
    const std::string texto = a[0].AsString(), mascara = utf8::UpperAscii(a[1].AsString());
    int dia = 0, mes = 0, ano = 0;
    std::size_t i = 0;
    auto numero = [&](std::size_t n) {
        if (i + n > texto.size()) throw DatabaseError("ORA-01840: valor de entrada insuficiente para o formato de data");
        const long long v = fmt::StrToInt(texto.substr(i, n));
        i += n;
        return static_cast<int>(v);
    };
    for (std::size_t m = 0; m < mascara.size();) {
        if (mascara.compare(m, 4, "YYYY") == 0) ano = numero(4), m += 4;
        else if (mascara.compare(m, 2, "YY") == 0) ano = 2000 + numero(2), m += 2;
        else if (mascara.compare(m, 2, "MM") == 0) mes = numero(2), m += 2;
        else if (mascara.compare(m, 2, "DD") == 0) dia = numero(2), m += 2;
        else ++m, ++i;
    }
    const auto t = fmt::TryEncodeDate(ano, mes, dia);
    if (!t) throw DatabaseError("ORA-01839: data inválida: " + texto);
    return data::Variant::FromDateTime(*t);
}

// GREATEST over numbers; null when any argument is null.
data::Variant Greatest(Session&, Args a) {
    double maior = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].IsNull()) return {};
        if (i == 0 || a[i].AsFloat() > maior) maior = a[i].AsFloat();
    }
    return data::Variant(maior);
}

}  // namespace

}  // namespace korva::db::standin

KORVA_STANDIN_AREA(cobranca) {
    r.Function("KORVA_FIN.PKG_REMESSA.FORMATA_DATA_REMESSA", 2, FormataDataRemessa);
    r.Function("KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", 3, FormataCodigoCedente);
    // 1 when every instruction of the title that the remittance sends its
    // bank is a rebate (4): one waiting for approval, one the bank does not
    // take or one sent before goes in no file and does not count.
    r.Function("KORVA_FIN.APENAS_INSTRUCAO_ABATIMENTO", 3, [](Session& s, Args a) {
        Query q(&s.Connection());
        q.SQL().Add("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO I "
                    "JOIN KORVA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
                    "JOIN KORVA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA "
                    "WHERE I.SEQUENCIAL_REMESSA = :remessa AND I.SEQUENCIAL_TITULO_RECEBER = :titulo "
                    "AND I.CODIGO_INSTRUCAO_COBRANCA <> 4 AND " + InstrucaoEnviada("R.CODIGO_BANCO"));
        q.ParamByName("remessa").SetValue(a[0]);
        q.ParamByName("titulo").SetValue(a[1]);
        q.Open();
        return data::Variant(q.Fields()[0].AsFloat() == 0 ? 1.0 : 0.0);
    });
    r.Function("TO_DATE", 2, ToDate, Returns::Date);
    r.Function("GREATEST", -1, Greatest);
}
