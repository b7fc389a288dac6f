#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Process-wide values of the central data module: set at start-up and by the login, read everywhere.
inline QString Public_DirExe;              // program folder with a trailing "/"
inline QString Public_VERSAOINI;           // version written to the configuration file
inline QString Public_Versao;              // program version shown and compared by the update
inline QString Publico_Inf_Adic;           // database server address (the login's reachability test reads it)
inline QString Public_ServidorPDV;         // terminal exchange: write folder of the configuration file
inline QString Public_ServidorPDVLeitura;  // terminal exchange: read folder of the configuration file
inline QString Public_Regime;
inline int Public_NumLojas = 0;
inline QString Public_Global_AutorizaPagto = QStringLiteral(" ");

// Tax rates in percent read by the fiscal code.
inline Money pPisPresumido;
inline Money pPisReal;
inline Money pCofPresumido;
inline Money pCofReal;
inline Money Public_Fecp;

inline constexpr const char *VersaoPrograma = "01.001.259";
inline constexpr const char *ArquivoConfig = "Config_Velquor.Ini";

// Statement helpers.
// The last database error text, set by the central module for the windows not yet moved to passoBanco
// (tests/passobanco/Pendentes.txt); moved code takes the error as a value (ResultadoBanco, DbError).
inline QString Publico_Mensagem;
inline QStringList vetCupom;          // rows of the list tags of Acesso_Sql
inline QString Public_Revisao_Fiscal; // fiscal-revision integration in use
inline QStringList Public_Matriz_Prod;  // product base names: description "-" code
inline QStringList Public_Matriz_Marca; // brands: description "-" code

// Composite walk.
inline Money P_Peso;
inline Money P_PesoCad;
inline Money P_CustoComposto;
inline QString P_IdLoja;
inline bool P_RetornoPublico = false;

// Change log: one row per column of the logged table: name, value before, value after.
using MatrizAlt = std::vector<std::array<QString, 3>>;
inline QString pTabela;
inline MatrizAlt Public_Matriz_Alt;
inline QString PublicLogComplementar;
inline QString pTabelaTrab;
inline MatrizAlt Public_Matriz_Trab;

// Logged-in state: filled once by the login.
inline int PublicIdUsuario = 0;
inline QString PublicNomeUsuario;
inline QString Public_Login;
inline QString PublicTipoUsuario;
inline QString PublicId_perfil_fk;
inline int PublicIdLoja = 0;
inline QStringList vetLojasT;    // "" first, then "NN-name | f3 f4" per store of the chain, sorted
inline QStringList vetLojas;     // "NN-name" per store of the user, sorted
inline QStringList Public_Lojas; // as vetLojas, in the server's order
inline int PublicQtLojas = 0;
inline int PublicQtLjUsu = 0;
inline QString pFusoHorario;
inline QByteArray PublicComponentes;
inline QString Public_Leitura_Versao;

// Work values between windows.
inline QString Public_Tabela;
inline QString PublicTrab;
// Product windows: the product to show, the web-shop flag ("S"/"N") and standard price for the barcode editors,
// the category's operating-cost percentage for the per-store window.
inline qint64 public_idProduto = 0;
inline QString PublicTrab2;
inline Money Public_VendaPadrao;
inline Money Public_CustoOperacional;
// The store the per-store product window works on: "NN - name", set by the product views before opening it.
inline QString PublicLoja;
// How a look-up window was closed (the company-registry look-up: 1 exported, 0 otherwise).
inline int PublicIndice = 0;
// Hand-over list between windows (the product look-up leaves "id - description" entries here for its caller).
inline QStringList Lista;
// Rows of the menu group last built for the grouped menu: row 0 the title, then the entries, each a packed text.
inline QStringList PublicVetMenus;

// Back to the values before login (start-up and tests).
void LimpaEstadoLogin();
