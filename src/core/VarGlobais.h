#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The program's configuration: the program folder, the version, what the configuration file and the parameter
// tables say. Start-up owns one for the program's life and hands it to the data module and the windows (set at
// start-up and by the parameter windows that change it).
struct ConfiguracaoPrograma
{
    QString dirExe;             // program folder with a trailing "/"
    QString versaoIni;          // version written to the configuration file
    QString versao;             // program version shown and compared by the update
    QString servidorBanco;      // database server address (the login's reachability test reads it)
    QString servidorPDV;        // terminal exchange: write folder of the configuration file
    QString servidorPDVLeitura; // terminal exchange: read folder of the configuration file
    // Tax rates in percent read by the fiscal code.
    Money pisPresumido;
    Money pisReal;
    Money cofPresumido;
    Money cofReal;
    Money fecp;
    QString revisaoFiscal; // fiscal-revision integration in use
};

// The logged-in session: start-up owns one for the program's life and hands it to the data module and the windows;
// filled in place by the login, emptied by LimpaEstadoLogin.
struct SessaoUsuario
{
    int idUsuario = 0;
    QString nomeUsuario;
    QString login;
    QString tipoUsuario;
    QString idPerfil;
    int idLoja = 0;
    QStringList lojasRede;     // "" first, then "NN-name | f3 f4" per store of the chain, sorted
    QStringList lojasUsuario;  // "NN-name" per store of the user, sorted
    QStringList lojasServidor; // as lojasUsuario, in the server's order
    int qtLojas = 0;
    int numLojas = 0;
    int qtLojasUsuario = 0;
    QString fusoHorario;
    QByteArray componentes;
    QString pastaVersao;                         // the update folder
    QString autorizaPagto = QStringLiteral(" "); // payment authorisation switch of the general parameters
    QStringList nomesProduto;                    // product base names: description "-" code
    QStringList marcas;                          // brands: description "-" code
};

inline constexpr const char *VersaoPrograma = "01.001.259";
inline constexpr const char *ArquivoConfig = "Config_Velquor.Ini";
// The configuration file in the program's folder.
QString arquivoConfiguracao(const QString &pasta);

// Back to the values before login.
void LimpaEstadoLogin(SessaoUsuario &sessao, ConfiguracaoPrograma &configuracao);
