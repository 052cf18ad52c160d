/*
 * Translates Oracle-style SQL text into statements for the engine. Tokenize splits the text into
 * words, numbers, quoted names, string literals, binds and operators. Translate sends those tokens
 * to one of three paths: the block translation for BEGIN ... END, the SET ROLE parse of the raw
 * text, or a single RewriteStatement. RewriteStatement turns binds into numbered ?N parameters
 * through a ParamTable that a block's statements share, and rewrites special names and routine
 * calls. It then runs the concatenation and ROWNUM rewrites and emits text with quotes escaped
 * again. DateHints marks select-list columns that carry dates, which the engine cannot report.
 */
#include "platform/db/dialect.h"

#include <algorithm>
#include <array>

#include "platform/base/errors.h"
#include "platform/base/utf8.h"

namespace korva::db::dialect {
namespace {

using Tokens = std::vector<Token>;

// Every parse and translation failure here surfaces as a DatabaseError carrying the message.
[[noreturn]] void Fail(std::string_view msg) { throw DatabaseError(std::string(msg)); }

// Bytes at or above 0x80 count as word starts, so multibyte UTF-8 letters stay inside one Word
// token without being decoded.
bool IsWordStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsWordChar(unsigned char c) {
    // $ and # are allowed only after the first character: "a$b" is one word, while "$b" starts
    // with an operator.
    return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::string Upper(std::string_view s) { return utf8::UpperAscii(s); }

// The literal is given in upper case and compared with SameText, so the case of the input does not
// matter.
bool IsWord(const Token& t, std::string_view upper) {
    return t.kind == Token::Word && utf8::SameText(t.text, upper);
}
bool IsOp(const Token& t, std::string_view op) { return t.kind == Token::Op && t.text == op; }

Token Word(std::string s) { return {Token::Word, std::move(s)}; }
Token Op(std::string s) { return {Token::Op, std::move(s)}; }
Token Quoted(std::string s) { return {Token::Quoted, std::move(s)}; }

// Parameters of one translation, shared by every statement of a block.
class ParamTable {
public:
    // Holds a reference to the caller's vector and appends to it directly, so the vector must
    // outlive the table.
    explicit ParamTable(std::vector<std::string>& names) : names_(names) {}
    // Linear, case-insensitive search; an unseen name is appended, so indices follow first
    // appearance. For example, :a, :b, :A give 0, 1, 0.
    int Index(const std::string& name) {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (utf8::SameText(names_[i], name)) return static_cast<int>(i);
        names_.push_back(name);
        return static_cast<int>(names_.size() - 1);
    }

private:
    std::vector<std::string>& names_;
};

using Pred = bool (*)(const Token&);
bool IsOpenParen(const Token& t) { return IsOp(t, "("); }
bool IsCloseParen(const Token& t) { return IsOp(t, ")"); }
bool IsCase(const Token& t) { return IsWord(t, "CASE"); }
bool IsEnd(const Token& t) { return IsWord(t, "END"); }

// The other end of the group whose one end is at `from`: forward to its
// close, or backward to its open.
std::size_t Match(const Tokens& t, std::size_t from, Pred here, Pred there, bool forward, const char* missing) {
    // The token at `from` is itself the first `here`, so depth starts at 1 there and the match is
    // where it falls back to 0. For example, "( ( ) )" scanned forward from 0 gives depths 1, 2,
    // 1, 0 and returns 3.
    int depth = 0;
    for (std::size_t i = from; i < t.size(); forward ? ++i : --i) {  // backward, i wraps past 0 and stops
        if (here(t[i])) ++depth;
        else if (there(t[i]) && --depth == 0) return i;
    }
    // Reached when the scan runs off either end before depth returns to zero.
    Fail(missing);
}

std::size_t MatchParen(const Tokens& t, std::size_t open) {
    return Match(t, open, IsOpenParen, IsCloseParen, true, "Parêntese sem fechamento na instrução SQL");
}
std::size_t MatchParenBack(const Tokens& t, std::size_t close) {
    return Match(t, close, IsCloseParen, IsOpenParen, false, "Parêntese sem abertura na instrução SQL");
}
std::size_t MatchEnd(const Tokens& t, std::size_t kase) {
    return Match(t, kase, IsCase, IsEnd, true, "CASE sem END na instrução SQL");
}
std::size_t MatchCaseBack(const Tokens& t, std::size_t end) {
    return Match(t, end, IsEnd, IsCase, false, "END sem CASE na instrução SQL");
}

// Lets EndsOperand and PrimaryStart tell a keyword from a name: after a keyword, a sign is unary
// and a parenthesis is not a call.
constexpr std::array kKeywords = {
    "SELECT", "FROM",  "WHERE", "AND",     "OR",   "NOT",   "THEN",   "ELSE",  "WHEN",
    "CASE",   "ON",    "BY",    "IN",      "IS",   "LIKE",  "BETWEEN", "SET",  "VALUES",
    "AS",     "DISTINCT", "HAVING", "UNION", "ALL", "INTO", "ESCAPE", "EXISTS", "RETURN"};

bool IsKeyword(const Token& t) {
    if (t.kind != Token::Word) return false;
    return std::any_of(kKeywords.begin(), kKeywords.end(),
                       [&](const char* k) { return utf8::SameText(t.text, k); });
}

// Parameters exist only after rewriting, as Op tokens "?N"; a lone "?" does not count.
bool IsParam(const Token& t) { return t.kind == Token::Op && t.text.size() > 1 && t.text[0] == '?'; }

// The token ends an operand (so a sign after it is a binary operator).
bool EndsOperand(const Token& t) {
    // Literals, quoted names, non-keyword words, ?N parameters and a closing parenthesis all end
    // an operand; other operators do not.
    switch (t.kind) {
        case Token::Number:
        case Token::String:
        case Token::Quoted:
            return true;
        case Token::Word:
            return !IsKeyword(t);
        default:
            return IsParam(t) || IsOp(t, ")");
    }
}

bool IsSign(const Token& t) { return IsOp(t, "-") || IsOp(t, "+"); }
bool IsMulDiv(const Token& t) { return IsOp(t, "*") || IsOp(t, "/"); }

// First index of the primary expression that ends at e (inclusive).
std::size_t PrimaryStart(const Tokens& t, std::size_t e) {
    // A plain token is its own primary.
    std::size_t s = e;
    if (IsOp(t[e], ")")) {
        // A closing parenthesis reaches back to its opener. A non-keyword word or quoted name just
        // before it is the called name, so "f ( x )" starts at f.
        s = MatchParenBack(t, e);
        if (s > 0 && (t[s - 1].kind == Token::Word || t[s - 1].kind == Token::Quoted) &&
            !IsKeyword(t[s - 1]))
            --s;
    } else if (IsWord(t[e], "END")) {
        // A CASE expression ending at END starts at its CASE.
        s = MatchCaseBack(t, e);
    }
    // Walks back over ".name" pairs, so "s . t . c" is one primary.
    while (s >= 2 && IsOp(t[s - 1], ".") &&
           (t[s - 2].kind == Token::Word || t[s - 2].kind == Token::Quoted))
        s -= 2;
    // Takes in a unary sign, which is one that comes first or follows a token that ends no
    // operand. In "= - x" the start moves to "-", but in "a - x" the minus is binary and stays
    // out.
    if (s >= 1 && IsSign(t[s - 1]) && (s == 1 || !EndsOperand(t[s - 2]))) --s;
    return s;
}

// One past the primary expression that starts at s.
std::size_t PrimaryEnd(const Tokens& t, std::size_t s) {
    // Running past the end means the || had nothing after it.
    if (s >= t.size()) Fail("Operando ausente após || na instrução SQL");
    // A leading unary sign belongs to the operand that follows it.
    if (IsSign(t[s])) return PrimaryEnd(t, s + 1);
    if (IsOp(t[s], "(")) return MatchParen(t, s) + 1;
    if (IsWord(t[s], "CASE")) return MatchEnd(t, s) + 1;
    std::size_t e = s + 1;
    if (t[s].kind == Token::Word || t[s].kind == Token::Quoted) {
        // Takes dotted tails, then a trailing argument list, so "p . f ( x )" ends after its ")".
        while (e + 1 < t.size() && IsOp(t[e], ".") &&
               (t[e + 1].kind == Token::Word || t[e + 1].kind == Token::Quoted))
            e += 2;
        if (e < t.size() && IsOp(t[e], "(")) e = MatchParen(t, e) + 1;
    }
    return e;
}

// Oracle's || sits with + and -, below * and /; SQLite's binds tighter than
// all of them, and a null operand nulls the whole text. Each chain becomes one
// call of korva_concat, which skips nulls.
void RewriteConcat(Tokens& t) {
    // Handles each || in order from the left. A || nested in an earlier operand's parentheses is
    // reached first, and one inside a later operand is reached after the call replaces the chain.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!IsOp(t[i], "||")) continue;
        if (i == 0) Fail("Operando ausente antes de || na instrução SQL");
        // The left operand grows over binary * / + - chains, since || sits at the level of + and
        // -. For example, "a * b + c || d" takes "a * b + c" as the first argument.
        std::size_t left = PrimaryStart(t, i - 1);
        while (left >= 2 && (IsMulDiv(t[left - 1]) || IsSign(t[left - 1])) && EndsOperand(t[left - 2]))
            left = PrimaryStart(t, left - 2);
        // Each operand is a half-open token range [first, second).
        std::vector<std::pair<std::size_t, std::size_t>> operands{{left, i}};
        std::size_t pos = i + 1;
        for (;;) {
            std::size_t end = PrimaryEnd(t, pos);
            while (end < t.size() && IsMulDiv(t[end])) end = PrimaryEnd(t, end + 1);
            operands.emplace_back(pos, end);
            // Another || continues the same chain, so "a || b || c" becomes one call with three
            // arguments.
            if (end < t.size() && IsOp(t[end], "||")) {
                pos = end + 1;
                continue;
            }
            break;
        }
        Tokens call{Word("korva_concat"), Op("(")};
        for (std::size_t k = 0; k < operands.size(); ++k) {
            if (k > 0) call.push_back(Op(","));
            call.insert(call.end(), t.begin() + static_cast<std::ptrdiff_t>(operands[k].first),
                        t.begin() + static_cast<std::ptrdiff_t>(operands[k].second));
        }
        call.push_back(Op(")"));
        std::size_t end = operands.back().second;
        // Replaces the whole chain, from the left operand's start to the last operand's end, with
        // the call.
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(left), t.begin() + static_cast<std::ptrdiff_t>(end));
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(left), call.begin(), call.end());
        // Points at the call's "(", so scanning continues through the copied operands and finds
        // any || still inside them.
        i = left + 1;
    }
}

// ROWNUM = 1, ROWNUM <= n and ROWNUM < n as a condition of a query's WHERE
// become a LIMIT of that query; any other ROWNUM numbers the rows.
void RewriteRownum(Tokens& t) {
    for (std::size_t r = 0; r < t.size(); ++r) {
        if (!IsWord(t[r], "ROWNUM")) continue;
        // Accepts only WHERE/AND ROWNUM followed by =, <= or <, then a number or a ?N parameter.
        bool condition = r >= 1 && r + 2 < t.size() &&
                         (IsWord(t[r - 1], "WHERE") || IsWord(t[r - 1], "AND")) &&
                         (IsOp(t[r + 1], "=") || IsOp(t[r + 1], "<=") || IsOp(t[r + 1], "<")) &&
                         (t[r + 2].kind == Token::Number || IsParam(t[r + 2]));
        std::size_t after = r + 3;
        // The condition must also end there. In "ROWNUM < 5 OR x" the OR fails this test, so that
        // ROWNUM numbers rows instead.
        if (condition && after < t.size())
            condition = IsWord(t[after], "AND") || IsOp(t[after], ")") || IsWord(t[after], "ORDER") ||
                        IsWord(t[after], "GROUP") || IsOp(t[after], ";");
        if (!condition) {
            // Any other ROWNUM becomes a parenthesised row_number() OVER ().
            Tokens rn{Op("("), Word("row_number"), Op("("), Op(")"), Word("OVER"), Op("("), Op(")"), Op(")")};
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(r));
            t.insert(t.begin() + static_cast<std::ptrdiff_t>(r), rn.begin(), rn.end());
            // Resumes after the inserted tokens.
            r += rn.size() - 1;
            continue;
        }
        Tokens limit{Word("LIMIT")};
        const Token& n = t[r + 2];
        if (IsOp(t[r + 1], "=")) {
            // ROWNUM = n holds for no row when n is not 1.
            bool one = n.kind == Token::Number && n.text == "1";
            // A literal 1 gives LIMIT 1 and any other number LIMIT 0; for a parameter, a CASE
            // decides the same at run time.
            if (n.kind == Token::Number) limit.push_back({Token::Number, one ? "1" : "0"});
            else limit.insert(limit.end(), {Word("CASE"), Word("WHEN"), n, Op("="), {Token::Number, "1"},
                                            Word("THEN"), {Token::Number, "1"}, Word("ELSE"),
                                            {Token::Number, "0"}, Word("END")});
        } else if (IsOp(t[r + 1], "<=")) {
            // "ROWNUM <= n" keeps n as the limit.
            limit.push_back(n);
        } else {
            // "ROWNUM < n" allows n - 1 rows: ROWNUM < 5 becomes LIMIT ( 5 - 1 ).
            limit.insert(limit.end(), {Op("("), n, Op("-"), {Token::Number, "1"}, Op(")")});
        }
        std::size_t from, to;
        // A preceding AND is removed together with the condition.
        if (IsWord(t[r - 1], "AND")) {
            from = r - 1, to = r + 3;
        } else if (after < t.size() && IsWord(t[after], "AND")) {
            from = r, to = after + 1;  // keep the WHERE for the conditions that follow
        } else {
            from = r - 1, to = r + 3;  // the WHERE held nothing else
        }
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(from), t.begin() + static_cast<std::ptrdiff_t>(to));
        // The LIMIT goes at the end of the enclosing query. That is the first unmatched ")" (a
        // subquery's close), a top-level ";", or the end of the tokens, so it lands after any
        // ORDER BY or GROUP BY.
        std::size_t end = from;
        for (int depth = 0; end < t.size(); ++end) {
            if (IsOp(t[end], "(")) ++depth;
            else if (IsOp(t[end], ")") && depth-- == 0) break;
            else if (IsOp(t[end], ";") && depth == 0) break;
        }
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(end), limit.begin(), limit.end());
        // Tokens shifted, so the next iteration looks again at index `from`, which now holds what
        // followed the removed condition.
        r = from;
        if (r > 0) --r;
    }
}

// Result columns of the outer select list that hold dates although the engine
// cannot say so (an expression has no declared type).
std::vector<bool> DateHints(const Tokens& t, const RoutineLookup& lookup) {
    std::vector<bool> dates;
    // Only a statement starting with SELECT gets hints; any other statement gets an empty vector.
    if (t.empty() || !IsWord(t[0], "SELECT")) return dates;
    std::size_t i = 1;
    if (i < t.size() && (IsWord(t[i], "DISTINCT") || IsWord(t[i], "ALL"))) ++i;
    // Each top-level, comma-separated item before the top-level FROM adds one entry, judged by its
    // first token only.
    bool itemStart = true;
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (depth == 0 && IsWord(t[i], "FROM")) break;
        if (itemStart) {
            bool date = IsWord(t[i], "SYSDATE");
            if (!date && (t[i].kind == Token::Word || t[i].kind == Token::Quoted)) {
                std::string name = Upper(t[i].text);
                // Joins dotted parts so a qualified routine name can be looked up whole.
                for (std::size_t j = i + 1; j + 1 < t.size() && IsOp(t[j], "."); j += 2)
                    name += "." + Upper(t[j + 1].text);
                date = lookup && lookup(name) == RoutineKind::DateScalar;
                // TRUNC ( SYSDATE ... ) and NVL ( SYSDATE ... ) also count as dates.
                if (!date && (IsWord(t[i], "TRUNC") || IsWord(t[i], "NVL")) && i + 2 < t.size() &&
                    IsOp(t[i + 1], "("))
                    date = IsWord(t[i + 2], "SYSDATE");
            }
            dates.push_back(date);
            itemStart = false;
        }
        // Depth keeps commas inside calls from splitting items and a subquery's FROM from ending
        // the list.
        if (IsOp(t[i], "(")) ++depth;
        else if (IsOp(t[i], ")")) --depth;
        else if (depth == 0 && IsOp(t[i], ",")) itemStart = true;
    }
    return dates;
}

// Joins tokens with single spaces. String and Quoted tokens are wrapped again with inner quotes
// doubled, reversing Tokenize: the text it's becomes 'it''s'.
std::string Emit(const Tokens& t) {
    std::string out;
    for (const Token& tok : t) {
        if (!out.empty()) out += ' ';
        switch (tok.kind) {
            case Token::Quoted:
                out += '"';
                for (char c : tok.text) {
                    if (c == '"') out += '"';
                    out += c;
                }
                out += '"';
                break;
            case Token::String:
                out += '\'';
                for (char c : tok.text) {
                    if (c == '\'') out += '\'';
                    out += c;
                }
                out += '\'';
                break;
            default:
                out += tok.text;
        }
    }
    return out;
}

Statement RewriteStatement(const Tokens& in, ParamTable& params, const RoutineLookup& lookup) {
    Statement st;
    // Hints are taken from the input tokens, before SYSDATE and routine names are rewritten.
    st.dateColumns = DateHints(in, lookup);
    Tokens out;
    out.reserve(in.size() + 8);
    // Holds the input index of the ")" that closes each TABLE( ... ). The innermost closes first
    // and is pushed last, so back() is always the next one due.
    std::vector<std::size_t> dropParens;  // closing parens of TABLE( ... )
    // Distinct parameter indices that this statement refers to.
    std::vector<int> used;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Token& tok = in[i];
        if (!dropParens.empty() && dropParens.back() == i) {
            dropParens.pop_back();
            continue;
        }
        bool next_paren = i + 1 < in.size() && IsOp(in[i + 1], "(");
        bool after_dot = i > 0 && IsOp(in[i - 1], ".");
        if (tok.kind == Token::Bind) {
            // Numbers come from the table shared by the block, 1-based, so :x appearing in two
            // steps is ?1 in both.
            int idx = params.Index(tok.text);
            if (std::find(used.begin(), used.end(), idx) == used.end()) used.push_back(idx);
            out.push_back(Op("?" + std::to_string(idx + 1)));
            continue;
        }
        if (tok.kind == Token::String) {
            // Oracle holds an empty text as null.
            out.push_back(tok.text.empty() ? Word("NULL") : tok);
            continue;
        }
        // A name after a dot is the tail of a name whose head already chose the rewrite. When the
        // head was kept unchanged, the tail passes through here unchanged too.
        if ((tok.kind != Token::Word && tok.kind != Token::Quoted) || after_dot) {
            out.push_back(tok);
            continue;
        }
        // A dotted name: schema.table[.column], routine, sequence.NEXTVAL, alias.column.
        std::vector<const Token*> parts{&tok};
        std::size_t j = i + 1;
        while (j + 1 < in.size() && IsOp(in[j], ".") &&
               (in[j + 1].kind == Token::Word || in[j + 1].kind == Token::Quoted)) {
            parts.push_back(&in[j + 1]);
            j += 2;
        }
        // Whether the whole dotted name is followed by an argument list.
        bool call = j < in.size() && IsOp(in[j], "(");
        std::string full;
        for (const Token* p : parts) full += (full.empty() ? "" : ".") + Upper(p->text);
        if (parts.size() == 1 && tok.kind == Token::Word) {
            std::string up = Upper(tok.text);
            // Only a bare SYSDATE or USER is replaced; with its own parentheses it is left as
            // written.
            if (up == "SYSDATE" && !next_paren) {
                out.insert(out.end(), {Word("korva_sysdate"), Op("("), Op(")")});
                continue;
            }
            if (up == "USER" && !next_paren) {
                out.insert(out.end(), {Word("korva_user"), Op("("), Op(")")});
                continue;
            }
            // TABLE ( expr ) keeps only expr: the "(" is skipped now and its matching ")" is
            // dropped when reached.
            if (up == "TABLE" && next_paren) {
                dropParens.push_back(MatchParen(in, i + 1));
                ++i;  // skip the "("
                continue;
            }
        }
        // seq.NEXTVAL becomes korva_nextval with the upper-cased sequence name as text. For
        // example, korva.s.nextval gives 'KORVA.S'.
        if (parts.size() >= 2 && utf8::SameText(parts.back()->text, "NEXTVAL")) {
            std::string seq = full.substr(0, full.size() - std::string_view(".NEXTVAL").size());
            out.insert(out.end(), {Word("korva_nextval"), Op("("), {Token::String, seq}, Op(")")});
            i = j - 1;
            continue;
        }
        RoutineKind kind = lookup ? lookup(full) : RoutineKind::None;
        // A known routine, or any dotted call, becomes one quoted upper-case name. A bare routine
        // gets "( )" appended, so pkg.f(x) becomes "PKG.F" ( x ).
        if (kind != RoutineKind::None || (parts.size() >= 2 && call)) {
            out.push_back(Quoted(full));
            if (!call) out.insert(out.end(), {Op("("), Op(")")});
            i = j - 1;
            continue;
        }
        // A schema-qualified name joins its first two parts into one quoted identifier and keeps
        // the rest. For example, KORVA.T.C becomes "KORVA.T" . C.
        if (parts.size() >= 2 && IsSchema(Upper(parts[0]->text))) {
            out.push_back(Quoted(Upper(parts[0]->text) + "." + Upper(parts[1]->text)));
            for (std::size_t k = 2; k < parts.size(); ++k) {
                out.push_back(Op("."));
                out.push_back(*parts[k]);
            }
            i = j - 1;
            continue;
        }
        out.push_back(tok);
    }
    // Both rewrites work on the rewritten tokens, so they see ?N parameters and quoted routine
    // names rather than Bind tokens.
    RewriteConcat(out);
    RewriteRownum(out);
    st.sql = Emit(out);
    // Binds are reported in ascending parameter order, not order of use.
    std::sort(used.begin(), used.end());
    st.binds = std::move(used);
    return st;
}

// Splits [from, to) at separators outside parentheses and drops the separators. The result has at
// least one part, and adjacent separators give empty parts: "a , ( b , c )" split at "," gives [a]
// and [( b , c )].
std::vector<Tokens> SplitAt(const Tokens& t, std::size_t from, std::size_t to, std::string_view sep) {
    std::vector<Tokens> parts(1);
    int depth = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (IsOp(t[i], "(")) ++depth;
        else if (IsOp(t[i], ")")) --depth;
        if (depth == 0 && IsOp(t[i], sep)) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(t[i]);
    }
    return parts;
}

Translation TranslateBlock(const Tokens& t, const RoutineLookup& lookup) {
    Translation tr;
    tr.kind = Translation::Block;
    // One table for all steps, so tr.params lists each bind name once across the block.
    ParamTable params(tr.params);
    std::size_t end = t.size();
    // After an optional final ";", the last token must be END; the body lies between BEGIN and
    // that END.
    if (end > 0 && IsOp(t[end - 1], ";")) --end;
    if (end < 2 || !IsWord(t[end - 1], "END")) Fail("Bloco PL/SQL sem END");
    for (Tokens& s : SplitAt(t, 1, end - 1, ";")) {
        if (s.empty()) continue;
        Step step;
        const Token& first = s[0];
        // DML steps are rewritten as ordinary statements.
        if (IsWord(first, "INSERT") || IsWord(first, "UPDATE") || IsWord(first, "DELETE")) {
            step.stmt = RewriteStatement(s, params, lookup);
        } else if (s.size() == 1 && IsWord(first, "COMMIT")) {
            step.kind = Step::Commit;
        } else if (s.size() == 1 && IsWord(first, "ROLLBACK")) {
            step.kind = Step::Rollback;
        } else if (s.size() == 1 && IsWord(first, "NULL")) {
            step.kind = Step::Null;
        } else {
            // Anything else must be a call to a procedure that the lookup knows.
            step.kind = Step::Call;
            std::size_t i = 0;
            // Reads a dotted name, continuing only while a "." follows the current word.
            while (i < s.size() && (s[i].kind == Token::Word || s[i].kind == Token::Quoted)) {
                step.routine += (step.routine.empty() ? "" : ".") + Upper(s[i].text);
                if (i + 1 < s.size() && IsOp(s[i + 1], ".")) i += 2;
                else {
                    ++i;
                    break;
                }
            }
            if (step.routine.empty() || !lookup || lookup(step.routine) != RoutineKind::Procedure)
                Fail("PLS-00201: identificador '" + (step.routine.empty() ? Upper(first.text) : step.routine) +
                     "' deve ser declarado");
            // What remains must be one argument list that closes at the step's last token.
            if (i < s.size()) {
                if (!IsOp(s[i], "(") || MatchParen(s, i) != s.size() - 1)
                    Fail("Chamada de procedimento inválida: " + step.routine);
                // The arguments become a SELECT list so the engine evaluates them with their
                // binds: p(:a, 1+2) gives SELECT ?1 , 1 + 2.
                Tokens sel{Word("SELECT")};
                auto args = SplitAt(s, i + 1, s.size() - 1, ",");
                for (std::size_t k = 0; k < args.size(); ++k) {
                    if (args[k].empty()) Fail("Argumento ausente na chamada de " + step.routine);
                    for (const Token& a : args[k])
                        if (IsOp(a, "=>")) Fail("Notação nomeada não suportada na chamada de " + step.routine);
                    if (k > 0) sel.push_back(Op(","));
                    sel.insert(sel.end(), args[k].begin(), args[k].end());
                }
                step.args = static_cast<int>(args.size());
                step.stmt = RewriteStatement(sel, params, lookup);
                // The SELECT is an argument list, not a result, so it carries no date hints.
                step.stmt.dateColumns.clear();
            }
        }
        tr.steps.push_back(std::move(step));
    }
    return tr;
}

// Position of word in s at or after from, without regard to case.
std::size_t FindNoCase(std::string_view s, std::string_view word, std::size_t from) {
    // Plain substring search with SameText, not a whole-word match.
    for (std::size_t i = from; i + word.size() <= s.size(); ++i)
        if (utf8::SameText(s.substr(i, word.size()), word)) return i;
    return std::string_view::npos;
}

// Works on the raw text rather than on tokens, because the password may not tokenize.
Translation TranslateSetRole(std::string_view sql) {
    const SetRoleText text = ParseSetRole(sql);
    Translation tr;
    tr.kind = Translation::SetRole;
    tr.role = text.role;
    tr.password = std::string(text.password);
    return tr;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view sql) {
    Tokens out;
    std::size_t i = 0, n = sql.size();
    // Reads past the end as 0, so lookahead needs no bounds checks.
    auto at = [&](std::size_t k) -> unsigned char { return k < n ? static_cast<unsigned char>(sql[k]) : 0; };
    while (i < n) {
        unsigned char c = at(i);
        // Spaces and all control characters are whitespace.
        if (c <= ' ') {
            ++i;
        } else if (c == '/' && at(i + 1) == '*') {
            std::size_t e = sql.find("*/", i + 2);
            if (e == std::string_view::npos) Fail("Comentário sem fechamento na instrução SQL");
            i = e + 2;
        } else if (c == '-' && at(i + 1) == '-') {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '\'' || c == '"') {
            // A doubled quote inside the literal becomes one character: 'it''s' yields it's.
            std::string text;
            std::size_t k = i + 1;
            for (;;) {
                if (k >= n) Fail(c == '\'' ? "Texto sem fechamento na instrução SQL"
                                           : "Identificador sem fechamento na instrução SQL");
                if (static_cast<unsigned char>(sql[k]) == c) {
                    if (at(k + 1) == c) {
                        text += sql[k];
                        k += 2;
                        continue;
                    }
                    break;
                }
                text += sql[k++];
            }
            out.push_back({c == '\'' ? Token::String : Token::Quoted, std::move(text)});
            i = k + 1;
        } else if (IsDigit(c) || (c == '.' && IsDigit(at(i + 1)))) {
            std::size_t k = i;
            while (IsDigit(at(k))) ++k;
            // A dot followed by another dot is not a decimal point, so "1..5" yields 1 and then
            // operators.
            if (at(k) == '.' && at(k + 1) != '.') {
                ++k;
                while (IsDigit(at(k))) ++k;
            }
            // An exponent counts only with digits after it ("1e5", "1e-5"); "1e" gives the number
            // 1 and then the word e.
            if ((at(k) == 'e' || at(k) == 'E') &&
                (IsDigit(at(k + 1)) || ((at(k + 1) == '+' || at(k + 1) == '-') && IsDigit(at(k + 2))))) {
                k += 2;
                while (IsDigit(at(k))) ++k;
            }
            out.push_back({Token::Number, std::string(sql.substr(i, k - i))});
            i = k;
        } else if (IsWordStart(c)) {
            std::size_t k = i;
            while (k < n && IsWordChar(at(k))) ++k;
            out.push_back({Token::Word, std::string(sql.substr(i, k - i))});
            i = k;
        } else if (c == ':' && (IsWordChar(at(i + 1)))) {
            std::size_t k = i + 1;
            while (k < n && IsWordChar(at(k))) ++k;
            out.push_back({Token::Bind, std::string(sql.substr(i + 1, k - i - 1))});
            i = k;
        } else {
            // Two-character operators take precedence over single characters.
            static constexpr std::array<std::string_view, 7> two = {"||", "<=", ">=", "<>", "!=", ":=", "=>"};
            std::string_view op = sql.substr(i, 1);
            for (std::string_view t : two)
                if (sql.substr(i, 2) == t) op = t;
            out.push_back({Token::Op, std::string(op)});
            i += op.size();
        }
    }
    return out;
}

// Compares against a fixed set of upper-case names, so callers pass upper-cased text.
bool IsSchema(std::string_view up) {
    return up == "KORVA" || up == "KORVA_FIN" || up == "KORVA_FIS" || up == "KORVA_VEN" || up == "KORVA_MAT";
}

// An ASCII letter first, then ASCII word characters, with at most 128 characters in all.
bool IsIdentifier(std::string_view s) {
    if (s.empty() || s.size() > 128) return false;
    auto c0 = static_cast<unsigned char>(s[0]);
    if (!((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z'))) return false;
    return std::all_of(s.begin(), s.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return c < 0x80 && IsWordChar(c);
    });
}

// Accepts one to three dot-separated identifiers; an empty part fails, so "a..b" and "a." are
// rejected.
bool IsQualifiedIdentifier(std::string_view s) {
    int parts = 0;
    for (;;) {
        std::size_t dot = s.find('.');
        if (!IsIdentifier(s.substr(0, dot)) || ++parts > 3) return false;
        if (dot == std::string_view::npos) return true;
        s.remove_prefix(dot + 1);
    }
}

// The message quotes at most 40 characters of the rejected name.
void CheckIdentifier(std::string_view s, std::string_view what) {
    if (!IsQualifiedIdentifier(s))
        throw DatabaseError("Nome inválido para " + std::string(what) + ": " + std::string(utf8::Left(s, 40)));
}

// Gives the same name RewriteStatement gives schema-qualified tables. For example, korva.t becomes
// "KORVA.T"; other names are only upper-cased.
std::string EngineName(std::string_view oracleName) {
    std::string up = Upper(oracleName);
    std::size_t dot = up.find('.');
    if (dot != std::string::npos && IsSchema(up.substr(0, dot))) return "\"" + up + "\"";
    return up;
}

// Names are listed in first-appearance order without case duplicates, so entry k corresponds to
// ?k+1 in the translated text.
std::vector<std::string> ParamNames(std::string_view sql) {
    std::vector<std::string> names;
    ParamTable table(names);
    for (const Token& t : Tokenize(sql))
        if (t.kind == Token::Bind) table.Index(t.text);
    return names;
}

// The password is taken from the text as written (it may begin with a
// digit), never tokenised into an error, and never copied.
SetRoleText ParseSetRole(std::string_view sql) {
    // The SET test uses the trimmed text, but the searches below use positions in the original
    // text.
    const std::string_view set = utf8::TrimLeft(sql);
    std::size_t role = utf8::SameText(set.substr(0, 3), "SET") ? FindNoCase(sql, "ROLE", 0) : std::string_view::npos;
    std::size_t ident = role == std::string_view::npos ? role : FindNoCase(sql, "IDENTIFIED", role);
    // ident + 10 skips past IDENTIFIED before looking for BY.
    std::size_t by = ident == std::string_view::npos ? ident : FindNoCase(sql, "BY", ident + 10);
    if (by == std::string_view::npos) Fail("ORA-01979: senha ausente ou inválida para a função");
    SetRoleText text;
    // The role is whatever stands between ROLE and IDENTIFIED, trimmed and upper-cased.
    text.role = Upper(utf8::Trim(sql.substr(role + 4, ident - role - 4)));
    std::string_view pwd = utf8::Trim(sql.substr(by + 2));
    // A trailing ";" and enclosing double quotes are removed from the password.
    if (!pwd.empty() && pwd.back() == ';') pwd = utf8::Trim(pwd.substr(0, pwd.size() - 1));
    if (pwd.size() >= 2 && pwd.front() == '"' && pwd.back() == '"') pwd = pwd.substr(1, pwd.size() - 2);
    if (!IsIdentifier(text.role) || pwd.empty()) Fail("ORA-01979: senha ausente ou inválida para a função");
    text.password = pwd;
    return text;
}

Translation Translate(std::string_view sql, const RoutineLookup& lookup) {
    Tokens t = Tokenize(sql);
    // Text holding only whitespace and comments also counts as empty.
    if (t.empty()) Fail("Instrução SQL vazia");
    if (IsWord(t[0], "BEGIN")) return TranslateBlock(t, lookup);
    if (IsWord(t[0], "DECLARE")) Fail("Blocos PL/SQL com DECLARE não são suportados");
    // Only SET followed by ROLE is taken as a role change; other SET statements fall through to
    // the plain rewrite.
    if (IsWord(t[0], "SET") && t.size() >= 2 && IsWord(t[1], "ROLE")) return TranslateSetRole(sql);
    Translation tr;
    ParamTable params(tr.params);
    tr.plain = RewriteStatement(t, params, lookup);
    return tr;
}

}  // namespace korva::db::dialect
