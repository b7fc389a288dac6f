#pragma once

#include "core/Crud_Padrao.h"
#include "core/Data_Modulo1.h"

#include <QToolButton>
#include <initializer_list>

class QLabel;
class QLineEdit;
class QWidget;
class StringGrid;

// What the users, store-link, profile, rights, screen-registry and own-password windows share.
namespace usuarios
{
// The six windows, registered by class name; each factory keeps its window in the unit's global.
void registraJanelas();

inline const QString ErroConexao = QStringLiteral("Erro de Conexão c/ Servidor/Internet");
inline const QString TituloAcessoBanco = QStringLiteral("Acesso ao Banco de Dados");
// A write aimed at a chosen row that another workstation has changed or removed meanwhile.
inline const QString RegistroNaoEncontrado = QStringLiteral("Registro não encontrado no Banco de Dados.");

// The built-in administrator, by the login kept in the settings.
QString loginAdministrador();
bool ehAdministrador(const QString &login);

// Opens the first connection when it is closed; Conecta has shown its message when this answers false.
bool conecta();
void desconecta();

// The shared query loaded with a statement and its values.
db::DbQuery &qry1(const QString &sql, const TDataModulo1::Binds &binds = {});
QString textoErro(const db::DbError &e);

// A database failure: the message, the error log and a disconnect.
void falhaBanco(TFormBase *janela, const QString &texto, const QString &titulo, const QString &local,
                const QString &erro);

// Labelled field for the form layouts.
QLabel *rotulo(const QString &texto, QWidget *parent);
// The title row of a grid: titles and widths, a width widened where its title would be cut; width 0 hides.
struct ColunaGrade
{
    const char *titulo; // UTF-8
    int largura;
};
void montaTitulos(StringGrid *grid, std::initializer_list<ColunaGrade> colunas);
// The list of a registry window with its total label under it, below the window's fields.
StringGrid *gradeComTotal(TCrudPadrao *janela, const QString &nome, QLabel *&total);
// Appends one grid row per query row (the grid keeps its empty rows after the data) and answers the count.
int acrescentaLinhas(StringGrid *grid, db::DbQuery &q, int colunas);

// A speed button with a caption beside its icon.
QToolButton *botao(const QString &nome, const QString &texto, const QString &dica, QWidget *parent);

// The CRUD buttons get their names, as the screen registry lists a window's buttons by name.
void nomeiaBotoesCrud(TCrudPadrao *w);

// The five CRUD buttons go to the window's own handlers instead of the base's.
template <class W> void ligaBotoesCrud(W *w)
{
    nomeiaBotoesCrud(w);
    for (QToolButton *b : {w->btnNovo, w->btnEditar, w->btnDeletar, w->btnSalvar, w->btnDesfaz})
        QObject::disconnect(b, &QToolButton::clicked, w, nullptr);
    QObject::connect(w->btnNovo, &QToolButton::clicked, w, [w] { w->btnNovoClick(); });
    QObject::connect(w->btnEditar, &QToolButton::clicked, w, [w] { w->btnEditarClick(); });
    QObject::connect(w->btnDeletar, &QToolButton::clicked, w, [w] { w->btnDeletarClick(); });
    QObject::connect(w->btnSalvar, &QToolButton::clicked, w, [w] { w->btnSalvarClick(); });
    QObject::connect(w->btnDesfaz, &QToolButton::clicked, w, [w] { w->btnDesfazClick(); });
}
} // namespace usuarios
