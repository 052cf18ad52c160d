#pragma once
// The holder of the system's one database connection. Every statement of every
// area runs on Global_Library->DBXConnection, on the host's GUI thread, inside
// the host's call. The one instance exists from load until LibExit.
#include <memory>
#include <string_view>

#include "platform/db/connection.h"

namespace korva {

// DBXConnection as the areas reach it: it owns the connection and reads as a
// pointer to it (->, *, db::Connection*) or as the connection itself
// (db::Connection&), the forms in which the queries and helpers take it.
class ConnectionHandle {
public:
    ConnectionHandle() : conn_(std::make_unique<db::Connection>()) {}
    db::Connection* get() const { return conn_.get(); }
    db::Connection* operator->() const { return conn_.get(); }
    db::Connection& operator*() const { return *conn_; }
    operator db::Connection*() const { return conn_.get(); }
    operator db::Connection&() const { return *conn_; }

private:
    std::unique_ptr<db::Connection> conn_;
};

class TGlobal_Library {
public:
    // The connection is closed and knows nothing but its session set-up.
    TGlobal_Library();
    // Closes the connection.
    ~TGlobal_Library();
    TGlobal_Library(const TGlobal_Library&) = delete;
    TGlobal_Library& operator=(const TGlobal_Library&) = delete;

    ConnectionHandle DBXConnection;

    // The session set-up, run after every connect: the role KORVA_USER with
    // the installation's role password, the NLS parameters, and the company of
    // the connection parameter "DEFAULT COMPANY" (0 when missing or not a
    // number). A failing step raises and the steps after it do not run; the
    // connection then closes again before the error goes on.
    void DBXConnectionAfterConnect(db::Connection& connection);

    // Sets the session's current company (KORVA.PKG_KORVA.SET_EMPRESA). The
    // connection parameter is left as it is: a later reconnect brings the
    // connection text's company back.
    void SetEmpresa(double codigo_empresa);

    // One entry in the daily log file Nome (see frame/log_file.h).
    void SaveLog(std::string_view msg, std::string_view Nome);
};

// The one instance; null before load and after LibExit.
extern TGlobal_Library* Global_Library;

}  // namespace korva
