#pragma once

#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "core/Meios.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QWidget>
#include <memory>

// Points the data module's connections at a test server.
inline void useServer(TDataModulo1 &dm, const db::ConnectionParams &p)
{
    dm.Public_Server = p.server;
    dm.Public_Port = p.port;
    dm.Public_User = p.user;
    dm.Public_Pass = p.password;
    dm.Public_Db = p.database;
    dm.Parametriza();
}

// A benchmark program's data module on its database; false when it cannot connect. Its windows are handed
// janelas::meiosDe(dm, ...).
inline bool conectaBench(TDataModulo1 &dm, const db::ConnectionParams &p)
{
    useServer(dm, p);
    dm.failureDelayMs = 0;
    if (!dm.Conecta())
        return false;
    return true;
}

// A central data module on a fresh database, with the dialogs scripted. The fixture owns the session and the
// configuration, as start-up does: its module and the windows handed meios() read and fill them.
class DataModuloDbTest : public testdb::DbTest
{
private:
    SessaoUsuario m_sessao;
    ConfiguracaoPrograma m_configuracao;

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useServer(dm, database->params());
        dm.failureDelayMs = 0;
        m_relatoriosProprios.usaSessao(m_sessao);
        const ResultadoBanco conectou = dm.Conecta();
        ASSERT_TRUE(conectou) << qPrintable(conectou.erro);
    }
    void TearDown() override
    {
        dm.FDConnection1.close();
        LimpaEstadoLogin(m_sessao, m_configuracao);
        DbTest::TearDown();
    }

    // The owner a test opens its windows under, as the program opens them under its entry window. Windows left
    // under it go with the fixture.
    QWidget *raiz()
    {
        if (!m_raiz)
            m_raiz = std::make_unique<QWidget>();
        return m_raiz.get();
    }
    // The report module the windows built after it are handed.
    void usaRelatorios(TDataModule1R &relatorios)
    {
        m_relatorios = &relatorios;
        relatorios.usaSessao(m_sessao);
    }
    // What the fixture's windows are handed: this data module, the report module given to usaRelatorios (else one
    // of the fixture's own, never connected, as the program always has one), the session and the configuration.
    janelas::Meios meios() { return janelas::meiosDe(dm, m_relatorios); }
    // The session and the configuration the fixture's windows and module see.
    SessaoUsuario &sessao() { return m_sessao; }
    ConfiguracaoPrograma &configuracao() { return m_configuracao; }

    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm{m_sessao, m_configuracao};

private:
    TDataModule1R m_relatoriosProprios;
    TDataModule1R *m_relatorios = &m_relatoriosProprios;
    std::unique_ptr<QWidget> m_raiz; // after dm: its windows go before the module they use
};
