#pragma once

#include "platform/db/DbQuery.h"
#include "platform/report/Report.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
struct SessaoUsuario;

// The report data module: the report windows' own connection, shared query and its dataset, the shared report
// and the XLSX export, so that printing leaves the central module's shared query alone.
class TDataModule1R : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule1R(QObject *parent = nullptr);
    ~TDataModule1R() override;

    db::DbConnection FDConnection1;
    db::DbQuery Qry1{&FDConnection1}; // report windows replace its statement
    report::QueryDataset frxDBDataset1{QStringLiteral("frxDBDataset1"), &Qry1};
    report::Report frxReport11;
    report::ExportFilter frxXLSXExport1{report::ExportFormat::Xlsx};

    // Copies a template missing from Relatorios in from the update folder: (full path, file name).
    // TFuncGerais::ChecaRelatorio with the update folder of the session given to usaSessao; none before it.
    std::function<void(const QString &path, const QString &name)> refreshTemplate;
    // The session whose update folder refreshTemplate reads when it runs (filled by the login later); it outlives
    // the module.
    void usaSessao(const SessaoUsuario &sessao);

    // Reads the connection from the configuration file beside the program.
    void DataModuleCreate();
    // True when the connection is open afterwards; no message, no log.
    bool Conecta();
    bool Desconecta();
    // The central module's descrambler, kept here as its own routine; the key is not used.
    QString DecryptSTR(const QString &text, int key) const;

    // Program folder + "Relatorios/" + name.
    static QString templatePath(const QString &name);
    // Loads the template into frxReport11. A missing file is first refreshed from the update folder when `refresh`;
    // a template that still does not load gives "ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte".
    bool CarregaRelatorio(const QString &name, const QString &title = {}, bool refresh = true,
                          QWidget *parent = nullptr);
};

