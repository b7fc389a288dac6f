#include "registries/devolucoes/CadastroSimples.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/devolucoes/dados/DevolucoesSql.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
constexpr int LinhasIniciaisCadastroSimples = 10;
}

TCadastroSimples::TCadastroSimples(Forma forma, QWidget *parent) : TCrudPadraoGrid(parent), m_forma(std::move(forma))
{
    setWindowTitle(m_forma.titulo);
    resize(820, 520);
    m_campos = new QGridLayout;
    layoutPrincipal()->insertLayout(1, m_campos);
    edtId = new QLineEdit(this);
    edtId->setReadOnly(true);
    edtDescricao = new QLineEdit(this);
    setMaxLength(edtDescricao, 40);
    lblTotal = new QLabel(this);
    layoutPrincipal()->addWidget(lblTotal);
    StringGrid->setColCount(4);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TCadastroSimples::StringGridClick);
}

void TCadastroSimples::poe(const QString &rotulo, QWidget *campo, int linha, int coluna)
{
    m_campos->addWidget(janelas::rotulo(rotulo, this), linha * 2, coluna);
    m_campos->addWidget(campo, linha * 2 + 1, coluna);
}

bool TCadastroSimples::conecta()
{
    return DataModulo1 && DataModulo1->Conecta();
}

void TCadastroSimples::desconecta()
{
    if (DataModulo1)
        DataModulo1->Desconecta();
}

void TCadastroSimples::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TCadastroSimples::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TCadastroSimples::FormShow()
{
    Repouso();
    inicializaGrid();
    preencheTabelaNoGrid();
    if (!conecta() || !DataModulo1->AcessoPerfil(m_forma.nome, m_forma.titulo))
        close();
}

void TCadastroSimples::FormClose()
{
    if (DataModulo1)
    {
        DataModulo1->Qry1.setFetchBlock(2000);
        DataModulo1->Qry1.Close();
    }
    desconecta();
    setAttribute(Qt::WA_DeleteOnClose);
}

void TCadastroSimples::inicializaGrid()
{
    TFuncGerais::DesenhaGrid(*StringGrid);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciaisCadastroSimples);
    for (int c = 0; c < m_forma.colunas.size(); ++c)
    {
        StringGrid->setCells(c, 0, m_forma.colunas[c].titulo);
        StringGrid->setColWidth(c, m_forma.colunas[c].largura);
    }
}

bool TCadastroSimples::preencheTabelaNoGrid()
{
    QList<QStringList> linhas;
    if (!conecta() || !passo(m_forma.localLista, [&] {
            devolucoes::DevolucoesSql dados(DataModulo1->FDConnection1);
            linhas = m_forma.le(dados);
        }))
        return false;
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciaisCadastroSimples);
    StringGrid->setRowCount(qMax(LinhasIniciaisCadastroSimples, int(linhas.size()) + 1));
    for (int i = 0; i < linhas.size(); ++i)
        StringGrid->setRows(i + 1, linhas[i]);
    lblTotal->setText(m_forma.total + QString::number(linhas.size()));
    desconecta();
    return true;
}

void TCadastroSimples::StringGridClick()
{
    const int row = StringGrid->Row();
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    const QList<QLineEdit *> campos = camposDaLinha();
    for (int c = 0; c < campos.size(); ++c)
        campos[c]->setText(StringGrid->Cells(c, row));
}

std::optional<qint64> TCadastroSimples::id() const
{
    bool ok = false;
    const qint64 n = edtId->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool TCadastroSimples::passo(const QString &local, const std::function<void()> &f)
{
    return passoBanco(this, {.local = local}, f);
}

bool TCadastroSimples::gravaComLog(const QString &local, const std::function<bool()> &muda,
                                   const std::function<ResultadoLog()> &log, ResultadoLog &resultado)
{
    return passo(local, [&] { resultado = DataModulo1->GravaComLog(muda, log); });
}

void TCadastroSimples::fimOperacao()
{
    Repouso();
    StringGrid->setEnabled(true);
    preencheTabelaNoGrid();
    if (DataModulo1)
        DataModulo1->Qry1.Close();
    desconecta();
}
