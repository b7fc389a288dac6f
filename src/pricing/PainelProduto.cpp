#include "pricing/PainelProduto.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>

bool confereLojaEscolhida(TFormBase &janela, QComboBox *lojas)
{
    const QString codigo = lojas->currentText().left(2);
    if (codigo.isEmpty() || janela.meios().acessos.ChecaUsuLoja(codigo))
        return true;
    janela.Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigo);
    lojas->setCurrentIndex(-1);
    lojas->showPopup();
    return false;
}

bool painel::conectaCentral(TFormBase &janela)
{
    if (janelas::conecta(&janela))
        return true;
    janelas::avisaSemConexao(&janela);
    return false;
}

bool painel::leitura(TFormBase &janela, const QString &modulo, const QString &operacao,
                     const std::function<void()> &passo)
{
    return janelas::passoBanco(&janela,
                               {.local = modulo + u' ' + operacao,
                                .texto = QStringLiteral("Erro de Leitura 2 ") + operacao +
                                         QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                                .titulo = QStringLiteral("Erro Lendo Tabela")},
                               passo);
}

void painel::ligaCodigoBarras(TFormBase &janela, QLineEdit *ean, const std::function<void()> &enter,
                              const std::function<void()> &busca)
{
    janela.OnKeyPress(ean,
                      [enter](QObject *, QChar &k)
                      {
                          if (k == u'\r')
                          {
                              k = QChar();
                              enter();
                          }
                      });
    janela.OnKeyDown(ean,
                     [busca](QObject *, int &k, Qt::KeyboardModifiers)
                     {
                         if (k == Qt::Key_F2)
                             busca();
                     });
}

void painel::buscaProduto(TFormBase &janela, const janelas::Meios &meios, QLineEdit *id, QLineEdit *descricao,
                          QLineEdit *ean)
{
    const ProdutoConsultado p = consultaProduto(&janela, meios);
    if (p.id > 0)
    {
        id->setText(QString::number(p.id));
        descricao->setText(p.descricao);
        ean->setText(p.ean);
    }
    ean->setFocus();
}

void painel::semProduto(TFormBase &janela, QLineEdit *ean)
{
    janela.Mensagem(QStringLiteral("Código Não Cadastrado"), QStringLiteral("Ean"));
    ean->clear();
    ean->setFocus();
}

int painel::linhaVaga(StringGrid &grade, int coluna)
{
    for (int r = 1; r < grade.RowCount(); ++r)
        if (grade.Cells(coluna, r).isEmpty())
            return r;
    grade.setRowCount(grade.RowCount() + 1);
    return grade.RowCount() - 1;
}
