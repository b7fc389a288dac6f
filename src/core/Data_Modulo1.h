#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QObject>
#include <QString>
#include <functional>

// The central data module: the two database connections and their queries, the configuration file and the
// password scrambler.
class TDataModulo1 : public QObject
{
    Q_OBJECT
public:
    explicit TDataModulo1(QObject *parent = nullptr);
    ~TDataModulo1() override;

    db::DbConnection FDConnection1;
    db::DbConnection FDConnection2;
    db::DbQuery Qry1{&FDConnection1};  // the shared query
    db::DbQuery Qry2{&FDConnection1};
    db::DbQuery Qry11{&FDConnection1};
    db::DbQuery Qry3{&FDConnection2};
    db::DbQuery Qry33{&FDConnection2};
    db::DbQuery Qry44{&FDConnection2};
    db::DbQuery Qry55{&FDConnection2};
    db::DbStoredProc StoredProc1{&FDConnection1};

    QString Public_Db;
    QString Public_User;
    QString Public_Pass;      // in clear, in memory only
    QString Public_PassCript;  // as read from the file
    QString Public_Server;
    QString Public_Port;
    QString pSenhaPar;  // substitutes at even positions
    QString pSenhaImp;  // substitutes at odd positions
    QString pTabelaSn;  // base alphabet
    int P_tipo_perda = 0;
    Money P_perda_ganho;

    // Shown when the configuration file is missing (the first-run window); set by start-up.
    std::function<void()> onMissingConfig;

    void DataModuleCreate();
    void LeIniFile(const QString &folder);
    // Written with owner-only permissions: the file holds the scrambled database password. False (with the reason
    // in *error) when the file could not be written; the old file is then left as it was.
    bool GravaIniFile(const QString &folder, QString *error = nullptr);
    void Parametriza();
    bool Conecta();
    bool Desconecta();

    // FDScript1: runs statement text with several statements on the first connection.
    void FDScript1(const QString &sql) { FDConnection1.execScript(sql); }

    QString EncryptSTR(const QString &text, int key) const;
    QString DecryptSTR(const QString &text, int key) const;

    static QString configPath(const QString &folder);
};

extern TDataModulo1 *DataModulo1;

// The scrambler's alphabets, shared with the report data module.
namespace scrambler
{
extern const char *const BaseAlphabet;
extern const char *const OddAlphabet;
extern const char *const EvenAlphabet;
}
