// The library's life as the host drives it, on a test database: DBSyncXE and
// the session set-up, SetEmpresa, LibExit, and the Oracle helpers on the
// connection it leaves.
#include <gtest/gtest.h>

#include <string>

#include "frame/biblioteca.h"
#include "frame/forms/pesquisa_global.h"
#include "frame/global_library.h"
#include "frame/korva7.h"
#include "frame/role_password.h"
#include "platform/base/errors.h"
#include "platform/db/query.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

using namespace korva;

namespace {

// A freshly loaded library for each test, and the role password setting of
// the test database.
struct Lifecycle : ::testing::Test {
    // Supplies the server name, user and password that Text writes into connection texts; AddUser
    // and Insert in later tests add users and rows to it.
    db::TestDatabase tdb;
    // Kept for the fixture's whole life; the failure test points kRolePasswordSetting back at its
    // Path after each case, so later connects find the role password again.
    RolePasswordFile role;

    // LibExit then InicializaBiblioteca leaves a freshly loaded library, whatever state the
    // previous test left; LibExit on a library already released does nothing, so the order is safe
    // to repeat.
    void SetUp() override {
        LibExit();
        InicializaBiblioteca();
    }
    // Same reset on the way out, so a test that ended connected or released passes nothing on;
    // Launcher relies on this LibExit to free forms still open before it counts them.
    void TearDown() override {
        LibExit();
        InicializaBiblioteca();
    }
    // DBSyncXE gets null for its first two arguments; only the text matters to these tests.
    void Sync(const std::string& text) { DBSyncXE(nullptr, nullptr, text.c_str()); }
    // NAME=value lines joined by CR LF, the three required lines first and extra last, so
    // Text("DEFAULT COMPANY=12") ends with that line and no line break.
    std::string Text(const std::string& extra) const {
        return "SERVER NAME=" + tdb.Database() + "\r\nUSER NAME=" + db::TestDatabase::kUser +
               "\r\nPASSWORD=" + db::TestDatabase::kPassword + "\r\n" + extra;
    }
};

}  // namespace

TEST_F(Lifecycle, ConnectsWithTheCompanyOfTheConnectionText) {
    struct Case {
        const char* extra;
        int company;
    };
    // A missing, non-numeric or empty value gives company 0. When the name appears twice, the
    // first line wins even in lower case, giving 7 rather than 8. Every case reconnects the same
    // loaded library.
    for (const Case c : {Case{"DEFAULT COMPANY=12", 12}, Case{"", 0}, Case{"DEFAULT COMPANY=doze", 0},
                         Case{"default company=7\nDEFAULT COMPANY=8", 7}, Case{"DEFAULT COMPANY=", 0}}) {
        Sync(Text(c.extra));
        EXPECT_EQ(CurrentLibraryState(), LibraryState::Connected) << c.extra;
        EXPECT_EQ(GetEmpresa(), data::Variant(c.company)) << c.extra;
    }
    EXPECT_EQ(GetUser(), db::TestDatabase::kUser);
    // The session got the library's NLS settings: decimals read with a comma.
    db::Query q(Global_Library->DBXConnection);
    // TO_CHAR without a format uses the session's decimal character, so 1.5 comes back as "1,5"
    // only if the set-up changed it.
    q.SQL().Add("SELECT TO_CHAR(1.5) V FROM DUAL");
    q.Open();
    EXPECT_EQ(q.FieldByName("V").AsString(), "1,5");
}

// Names match in any case, a line may end with LF, CR or CR LF, and a value runs from the first
// '=' on, so the password a=b=c arrives whole.
TEST_F(Lifecycle, FindsNamesInAnyCaseAndKeepsEqualsSignsInValues) {
    tdb.AddUser("OUTRO", "a=b=c");
    Sync("server name=" + tdb.Database() + "\nUser Name=OUTRO\rpassword=a=b=c\r\nDEFAULT COMPANY=3");
    EXPECT_EQ(GetUser(), "OUTRO");
    EXPECT_EQ(GetEmpresa(), data::Variant(3));
}

// Both SetEmpresa forms change the company of the open session only; closing and reopening reruns
// the set-up, which takes the company back to the text's 12.
TEST_F(Lifecycle, SetEmpresaLastsOnlyAsLongAsTheSession) {
    Sync(Text("DEFAULT COMPANY=12"));
    SetEmpresa(5);
    EXPECT_EQ(GetEmpresa(), data::Variant(5));
    Global_Library->SetEmpresa(0);
    EXPECT_EQ(GetEmpresa(), data::Variant(0));
    Global_Library->DBXConnection->Close();
    Global_Library->DBXConnection->Open();  // the set-up runs again
    EXPECT_EQ(GetEmpresa(), data::Variant(12));
}

TEST_F(Lifecycle, FailedConnectOrSetUpRaisesWithTheConnectionClosed) {
    struct Case {
        const char* name;
        std::string text;
        const char* role_password;  // nullptr: no setting at all
    };
    // Twenty-nine upper-case letters and digits, a well-formed role password, so the failure comes
    // from the server refusing it rather than from a form check.
    const std::string wrong_role = "WRONG0ROLE0PASSWORD0000000000";
    const Case cases[] = {
        {"wrong user password", "SERVER NAME=" + tdb.Database() + "\r\nUSER NAME=KORVA_TESTE\r\nPASSWORD=x", nullptr},
        {"role password not granted", Text(""), wrong_role.c_str()},
        {"no role password setting", Text(""), nullptr},
    };
    for (const Case& c : cases) {
        // A setting made for a case lives until the reset at the loop's end; afterwards the
        // fixture's own file is put back into the setting.
        std::unique_ptr<RolePasswordFile> setting;
        if (c.role_password) setting = std::make_unique<RolePasswordFile>(c.role_password);
        else if (std::string(c.name) == "no role password setting") ::unsetenv(kRolePasswordSetting);
        try {
            Sync(c.text);
            ADD_FAILURE() << c.name << ": connected";
        } catch (const Error& e) {
            const std::string what = e.what();
            // Whichever case failed, neither the wrong nor the real role password may appear in
            // the message.
            EXPECT_EQ(what.find(wrong_role), std::string::npos) << c.name << ": " << what;
            EXPECT_EQ(what.find(db::TestDatabase::kRolePassword), std::string::npos) << c.name << ": " << what;
        }
        EXPECT_FALSE(Global_Library->DBXConnection->Connected()) << c.name;
        // SetEmpresa needs an open connection, so it must raise after the failed sync just as it
        // does before any.
        EXPECT_THROW(SetEmpresa(1), Error) << c.name;  // still not connected
        setting.reset();
        ::setenv(kRolePasswordSetting, role.Path().c_str(), 1);
    }
    Sync(Text(""));  // and a good text connects afterwards
    EXPECT_EQ(CurrentLibraryState(), LibraryState::Connected);
}

TEST_F(Lifecycle, ExportsOutOfStateRaiseClearly) {
    EXPECT_THROW(SetEmpresa(1), Error);  // before DBSyncXE
    Sync(Text(""));
    // After LibExit the holder is null and the state is Released. Each export then raises,
    // DBSyncXE included, so only InicializaBiblioteca brings the library back.
    LibExit();
    EXPECT_EQ(Global_Library, nullptr);
    EXPECT_EQ(CurrentLibraryState(), LibraryState::Released);
    // The unary + turns each capture-less lambda into a plain function pointer, giving the braced
    // list a single element type.
    for (auto call : {+[] { SetEmpresa(1); }, +[] { DBSyncXE(nullptr, nullptr, "SERVER NAME=x"); },
                      +[] { GetEmpresa(); }}) {
        EXPECT_THROW(call(), Error);
    }
    EXPECT_NO_THROW(LibExit());  // a second release does nothing
}

TEST_F(Lifecycle, LibExitReleasesTheSearchDialogAndTheConnectionHolder) {
    // The search dialog exists from load, before any connection; two LibExit calls in a row must
    // leave it and the holder null without failing.
    ASSERT_NE(F_PesquisaGlobal7, nullptr);  // created at load
    Sync(Text(""));
    LibExit();
    LibExit();
    EXPECT_EQ(F_PesquisaGlobal7, nullptr);
    EXPECT_EQ(Global_Library, nullptr);
}

TEST_F(Lifecycle, TestSessionLeavesTheLibraryConnected) {
    {
        // The session connects with company 4 for its scope. Leaving the scope closes the
        // connection but keeps the library loaded, unlike LibExit.
        LibrarySession session(tdb, 4);
        EXPECT_EQ(GetEmpresa(), data::Variant(4));
    }
    EXPECT_EQ(CurrentLibraryState(), LibraryState::Loaded);
    ASSERT_NE(Global_Library, nullptr);
    EXPECT_FALSE(Global_Library->DBXConnection->Connected());
}

// --- the Oracle helpers ------------------------------------------------------

namespace {

// Every helper test starts connected with company 1; Lifecycle's TearDown then releases and
// reloads the library.
struct Helpers : Lifecycle {
    void SetUp() override {
        Lifecycle::SetUp();
        Sync(Text("DEFAULT COMPANY=1"));
    }
};

}  // namespace

TEST_F(Helpers, GetFieldValue) {
    tdb.Insert("KORVA.USUARIO_DIREITO", {{"USUARIO", "ANA"}, {"NO_INSERT", 1}, {"NO_DELETE", 0}});
    tdb.Insert("KORVA.USUARIO_DIREITO", {{"USUARIO", "BIA"}, {"NO_INSERT", 1}, {"NO_DELETE", 1}});
    tdb.Insert("KORVA.USUARIO_DIREITO", {{"USUARIO", "CAU"}, {"NO_INSERT", 0}});
    const char* table = "KORVA.USUARIO_DIREITO";
    // Arguments are table, wanted field, key field, extra condition and key value. The value comes
    // back as text, so the stored number 1 reads "1".
    EXPECT_EQ(GetFieldValue(table, "NO_DELETE", "USUARIO", "", "BIA"), data::Variant("1"));
    // A null column and a missing row are told apart: the first gives an empty string, the second
    // a null Variant.
    EXPECT_EQ(GetFieldValue(table, "NO_DELETE", "USUARIO", "", "CAU"), data::Variant(""));  // null column
    EXPECT_TRUE(GetFieldValue(table, "NO_DELETE", "USUARIO", "", "ZÉ").IsNull());          // no row
    // With NO_INSERT = 1 two rows match and the first is returned; the extra condition narrows the
    // match to the other row.
    EXPECT_EQ(GetFieldValue(table, "USUARIO", "NO_INSERT", "", 1), data::Variant("ANA"));   // the first row
    EXPECT_EQ(GetFieldValue(table, "USUARIO", "NO_INSERT", "NO_DELETE = 1", 1), data::Variant("BIA"));
    // The extra condition goes into the statement as written, so a misspelled column fails in the
    // database as DatabaseError.
    EXPECT_THROW(GetFieldValue(table, "USUARIO", "NO_INSERT", "NO_DELET = 1", 1), DatabaseError);

    // The table and both field names must pass the identifier check: a trailing clause, three
    // parts, a leading digit, an empty name or a quoted name each raises Error.
    for (const char* bad : {"KORVA.USUARIO_DIREITO WHERE 1=1 --", "A.B.C", "1TABELA", "", "\"X\""}) {
        EXPECT_THROW(GetFieldValue(bad, "USUARIO", "NO_INSERT", "", 1), Error) << bad;
        EXPECT_THROW(GetFieldValue(table, bad, "NO_INSERT", "", 1), Error) << bad;
        EXPECT_THROW(GetFieldValue(table, "USUARIO", bad, "", 1), Error) << bad;
    }
}

TEST_F(Helpers, GetSequenceTrimsAndNamesTheSequenceInItsError) {
    // Spaces around the name are trimmed, and each read advances the sequence by one.
    const double first = GetSequence("  KORVA_FIN.SQ_RETORNO_BOA_VISTA ");
    EXPECT_EQ(GetSequence("KORVA_FIN.SQ_RETORNO_BOA_VISTA"), first + 1);
    // The message stays the same whatever the failure; its cause, for the
    // log, tells which.
    struct Case {
        const char* name;
        const char* message;
        const char* cause;
    };
    // An unknown sequence and a name that is not an identifier give the same user message; only
    // the cause differs, carrying the server's error or the check's.
    for (const Case c : {Case{" KORVA_FIN.SQ_NAO_HA  ", "Sequence KORVA_FIN.SQ_NAO_HA não existe!",
                              "a sequência KORVA_FIN.SQ_NAO_HA não pôde ser lida: ORA-02289: a sequência "
                              "KORVA_FIN.SQ_NAO_HA não existe"},
                         Case{"DUAL; DROP TABLE X", "Sequence DUAL; DROP TABLE X não existe!",
                              "a sequência DUAL; DROP TABLE X não pôde ser lida: identificador inválido"}}) {
        try {
            GetSequence(c.name);
            ADD_FAILURE() << c.name;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.Cause(), c.cause);
            EXPECT_EQ(LogText(e), c.cause);
            // Both failures come from an answering database, so neither may be
            // DatabaseUnavailable.
            EXPECT_EQ(dynamic_cast<const DatabaseUnavailable*>(&e), nullptr) << "the database is there";
        }
    }
    // A lost connection reads the same, and stays a failure of the database.
    Global_Library->DBXConnection->Close();
    // On a closed connection the message and cause keep the same shape, and the rethrown error
    // must be DatabaseUnavailable.
    EXPECT_THROW(
        {
            try {
                GetSequence("KORVA_FIN.SQ_RETORNO_BOA_VISTA");
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Sequence KORVA_FIN.SQ_RETORNO_BOA_VISTA não existe!");
                EXPECT_EQ(e.Cause(), "a sequência KORVA_FIN.SQ_RETORNO_BOA_VISTA não pôde ser lida: A conexão não "
                                     "está aberta");
                throw;
            }
        },
        DatabaseUnavailable);
}

TEST_F(Helpers, GetSysDateIsTheServersClock) {
    const double now = fmt::Now();
    // Both clocks are day-based doubles, so two seconds is 2/86400 of a day; the test expects the
    // server and this host to agree that closely.
    EXPECT_NEAR(GetSysDate(), now, 2.0 / 86400);
}

// --- the credit bureau's launcher -------------------------------------------

#include "frame/retorno_boavista.h"
#include "platform/ui/forms.h"
#include "tests/support/scripted_driver.h"

namespace korva {
// A small stand-in for the bureau's list form: it counts the live ones and
// notes whether the connection was still there when it went.
class TF_RetornoBoaVista : public ui::Form {
public:
    // Counts each live form. The form name given here is the one kForm names in the driver's
    // script and its Shown list.
    explicit TF_RetornoBoaVista(ui::Component* owner) : ui::Form(owner, "F_RetornoBoaVista", "TF_RetornoBoaVista") {
        ++alive;
    }
    // Records, at free time, whether the holder still exists with its connection open; LibExit is
    // expected to free open forms before it closes the connection.
    ~TF_RetornoBoaVista() override {
        --alive;
        connection_at_free = Global_Library && Global_Library->DBXConnection->Connected();
    }
    // Shared by all instances and read across tests; reset by no test, so Launcher checks it
    // returns to 0.
    static inline int alive = 0;
    static inline bool connection_at_free = false;
};
}  // namespace korva

namespace {

// The factory the launcher receives: it creates the form through the application into the host's
// variable.
ui::Form* CriaRetornoBoaVista(TF_RetornoBoaVista*& variable) { return ui::App().CreateForm(variable); }

}  // namespace

// The tests below expect Ex_F_RetornoBoaVista to create forms of this class, which the alive count
// tracks.
KORVA_RETORNO_BOAVISTA_EXPORT(CriaRetornoBoaVista);

namespace {

constexpr const char* kForm = "F_RetornoBoaVista";
// Text of the box the driver answers when the server's clock is too far from the local one.
constexpr const char* kClockWarning = "Data/hora do servidor é muito diferente do computador local.";

// Each test runs under a scripted UI driver. TearDown wants an empty Verdict from it and no form
// left alive once the library is released.
struct Launcher : Helpers {
    ui::ScriptedDriver driver;
    ui::ScopedDriver scope{driver};
    void TearDown() override {
        EXPECT_EQ(driver.Verdict(), "");
        Helpers::TearDown();
        EXPECT_EQ(TF_RetornoBoaVista::alive, 0);
    }
};

}  // namespace

TEST_F(Launcher, ModalLaunchChecksTheClocksAtExactlyThreeHours) {
    // Dates are day-based doubles, so three hours is 0.125 and one second 1/86400.
    const double local = fmt::EncodeDate(2024, 3, 5) + fmt::EncodeTime(10, 17, 33);
    const double three_hours = fmt::EncodeTime(3, 0, 0);
    const double one_second = fmt::EncodeTime(0, 0, 1);
    struct Case {
        double server;
        bool shown;
    };
    // Exactly three hours either way still shows the form; one second beyond, the warning box
    // comes up instead and no form is shown.
    const Case cases[] = {
        {local, true},
        {local + three_hours, true},
        {local - three_hours, true},
        {local + three_hours + one_second, false},
        {local - three_hours - one_second, false},
    };
    for (const Case& c : cases) {
        // The driver is told ahead what comes: ending the modal form with OK, or answering the
        // warning with OK.
        if (c.shown)
            driver.EndModal(kForm, ui::mrOk);
        else
            driver.Answer(ui::mrOk, kClockWarning);
        const std::size_t shown_before = driver.Shown().size();
        // The last argument supplies the server and local clocks as functions, so the test chooses
        // the difference.
        LancaRetornoBoaVista(&CriaRetornoBoaVista, true, {[&] { return c.server; }, [&] { return local; }});
        // Streams the difference in hours (days times 24) to name the failing case.
        EXPECT_EQ(driver.Shown().size() - shown_before, c.shown ? 1u : 0u) << (c.server - local) * 24;
        EXPECT_EQ(TF_RetornoBoaVista::alive, 0);  // freed in both cases
        EXPECT_EQ(F_RetornoBoaVista, nullptr);    // and not left dangling
    }
    // A modal show is recorded with " (modal)" after the form name.
    EXPECT_EQ(driver.Shown().back(), std::string(kForm) + " (modal)");
}

TEST_F(Launcher, ExportShowsModallyWithTheRealClocks) {
    driver.EndModal(kForm, ui::mrOk);
    // Argument 1 shows modally with the real clocks, which here must be within three hours of each
    // other.
    Ex_F_RetornoBoaVista(nullptr, 1);
    EXPECT_EQ(driver.Shown(), std::vector<std::string>{std::string(kForm) + " (modal)"});
}

TEST_F(Launcher, ModelessLaunchSkipsTheClockAndLivesUntilClosedOrLibExit) {
    // A server clock that fails the test if it is ever read.
    const RelogiosBoaVista never{[]() -> double {
                                     ADD_FAILURE() << "clock read in a modeless launch";
                                     return 0;
                                 },
                                 [] { return 0.0; }};
    LancaRetornoBoaVista(&CriaRetornoBoaVista, false, never);
    EXPECT_EQ(driver.Shown(), std::vector<std::string>{kForm});
    ASSERT_NE(F_RetornoBoaVista, nullptr);
    EXPECT_TRUE(F_RetornoBoaVista->Visible());

    // The user closes it and the form frees itself: the global is cleared.
    F_RetornoBoaVista->OnClose = [](ui::CloseAction& action) { action = ui::CloseAction::Free; };
    F_RetornoBoaVista->Close();
    ui::App().ProcessMessages();
    EXPECT_EQ(TF_RetornoBoaVista::alive, 0);
    EXPECT_EQ(F_RetornoBoaVista, nullptr);

    // One still open at LibExit goes before the connection does.
    Ex_F_RetornoBoaVista(nullptr, 0);
    Ex_F_RetornoBoaVista(nullptr, 0);
    EXPECT_EQ(TF_RetornoBoaVista::alive, 2);
    TF_RetornoBoaVista::connection_at_free = false;
    LibExit();
    EXPECT_EQ(TF_RetornoBoaVista::alive, 0);
    EXPECT_TRUE(TF_RetornoBoaVista::connection_at_free);
    EXPECT_EQ(F_RetornoBoaVista, nullptr);
}

// Released, then loaded but not connected: each export raises before the factory runs, so alive
// stays 0.
TEST_F(Launcher, OutOfStateCreatesNoForm) {
    LibExit();
    EXPECT_THROW(Ex_F_RetornoBoaVista(nullptr, 1), Error);
    InicializaBiblioteca();
    EXPECT_THROW(Ex_F_RetornoBoaVista(nullptr, 0), Error);  // loaded, not connected
    EXPECT_EQ(TF_RetornoBoaVista::alive, 0);
}

// With the connection closed, the modal launch's server clock read raises DatabaseError; the form
// must still be freed and the global cleared.
TEST_F(Launcher, AFailingServerClockStillFreesTheForm) {
    Global_Library->DBXConnection->Close();
    EXPECT_THROW(LancaRetornoBoaVista(&CriaRetornoBoaVista, true), DatabaseError);
    EXPECT_EQ(TF_RetornoBoaVista::alive, 0);
    EXPECT_EQ(F_RetornoBoaVista, nullptr);
}
