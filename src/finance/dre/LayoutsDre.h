#pragma once

#include "core/janelas/PassoBanco.h"
#include "platform/db/DbTransaction.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QWidget;
class TFormBase;

namespace db
{
class DbConnection;
class DbError;
} // namespace db

// Income statement layouts as stored: Dre_Pai names them, Dre_Filho holds their lines.
namespace dre
{
// The layout windows' message caption.
inline const QString TituloDre = QStringLiteral("DRE");

struct Linha
{
    QString chave, desc1, desc2, oper, tipo;
    bool tituloOuSub() const { return oper == u"T" || oper == u"S"; }
};

// A detail line's key split into its owner's code and the operand's code, from the key's end: a category is the
// last 8 characters, a formula operand the last 2, a variable the variable code it ends with. So a variable under
// a title (2-character owner) reads back as well as one under a subtitle.
struct Chave
{
    QString dono, operando;
};
Chave separaChave(const Linha &l);

// A database failure as the layout windows show it: the lost-connection notice, then the database's text
// (title "DRE"), the error log under `local` and a disconnect.
janelas::Falha falha(const QString &local);

// Fills a layout list, none chosen; false after a database failure (shown by `falha`).
bool preencheLista(TFormBase *janela, QComboBox *lista, const QString &local);

// The line dialogs' first row: the owner's code and the type text, both shown disabled.
QHBoxLayout *cabecalhoDialogo(QWidget *dono, QLineEdit *&codigo, QLineEdit *&tipo, int larguraTipo);

// "| name | id | ", the list entry of a layout.
QString entrada(const QString &nome, int id);

class LayoutsSql
{
public:
    explicit LayoutsSql(db::DbConnection &conexao) : m_conexao(conexao) {}
    QStringList entradas();      // every layout, by number
    QList<Linha> linhas(int id); // in key order (byte order, as the editor sorts them)
    // the server function's answer: done on "OK", otherwise its reason
    db::FunctionAnswer grava(int id, const QString &nome, const QString &tripa);
    db::FunctionAnswer exclui(int id, const QString &nome, const QString &tripa);

private:
    db::DbConnection &m_conexao;
};
} // namespace dre
