#pragma once

#include "core/janelas/PassoBanco.h"

#include <QString>
#include <QStringList>

struct SessaoUsuario;

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;
namespace avarias
{
class AvariasSql;
}
namespace db
{
class DbConnection;
}
class StringGrid;
class TFormBase;
namespace janelas
{
class Banco;
}

// What the damage and exchange windows share.
namespace avarias
{
inline const QString NaoPermitida = QStringLiteral("Esta operação não é permitida neste processo.");
inline const QString TituloFornecedores = QStringLiteral("Cadastro avarias/trocas/fornecedores");
inline const QString SemPermissaoLoja = QStringLiteral("Usuário sem Permissão para Acessar a Loja ");
inline const QString TituloLoja = QStringLiteral("Seleção de Loja");

// A read that fails says the lost-connection notice, is logged and drops the connection.
bool le(TFormBase *janela, const QString &local, const std::function<void()> &passo);
bool conecta(janelas::Banco &banco);
// The area's statements on the central module's first connection, as the caller hands it.
AvariasSql dados(db::DbConnection &conexao);
void desconecta(janelas::Banco &banco);

// The chain's stores after the empty first entry of sessao().lojasRede.
void preencheLojas(QComboBox *lojas, const SessaoUsuario &sessao);
// The store entry whose code (before its first "-") equals the number zero-padded to 2; -1 when none.
int indiceDaLoja(const QComboBox *lojas, const QString &numero);
// A store's right check: false after the message, the choice cleared and the list dropped open.
bool checaLoja(TFormBase *janela, QComboBox *lojas, const QString &codigo);
// CNPJ mask for 14 characters, CPF mask for 11, else as it is.
QString mascaraDocumento(const QString &doc);
// Rows into a grid from row 1, one grid row more per row; the grid keeps `minimo` rows at least.
void poeLinhas(StringGrid *grid, const QList<QStringList> &linhas, int minimo);
// The 14 columns of the registration grids.
void tituloRegistros(StringGrid *grid);
// A line edit of the window, at most `largura` wide (0: as wide as its place).
QLineEdit *campo(QWidget *janela, int largura = 0);
// A field with its caption above it, at form line `linha` (grid rows 2 linha and 2 linha + 1).
void poe(QGridLayout *g, QWidget *janela, const QString &rotulo, QWidget *w, int linha, int coluna, int largura = 1);
} // namespace avarias
