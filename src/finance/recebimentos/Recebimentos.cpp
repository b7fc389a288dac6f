#include "finance/recebimentos/Recebimentos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QLineEdit>
#include <QToolButton>

namespace finance::recebimentos
{
QString chaveCliente(const QLineEdit *cnpj, const janelas::MeiosJanela &m)
{
    return fornecedores::chaveParceiro(m.banco, m.erros, cnpj->text());
}

QString nomeCliente(janelas::Leituras &leituras, const QString &chave, bool &achou)
{
    const auto r = leituras.ChecaCnpjBanco(chave);
    achou = r.has_value();
    return r ? r->razao : QString();
}

void ligaCliente(TFormBase *janela, const janelas::Meios &meios, QLineEdit *cnpj, QLineEdit *razao,
                 QToolButton *consulta)
{
    TFormBase::setMaxLength(cnpj, 19);
    janela->OnExit(cnpj, [janela, cnpj](QObject *) { cnpj->setText(chaveCliente(cnpj, janela->meios())); });
    janela->OnKeyPress(cnpj,
                       [janela, &meios, cnpj, razao](QObject *, QChar &k)
                       {
                           if (k != QChar(13))
                               return;
                           cnpj->setText(chaveCliente(cnpj, janela->meios()));
                           bool achou = false;
                           const QString nome = nomeCliente(meios.leituras, cnpj->text(), achou);
                           if (achou)
                               razao->setText(nome);
                           else
                               janela->Mensagem(QStringLiteral("Cnpj/CPF não Cadastrado"), QStringLiteral("Cliente"));
                       });
    janela->OnKeyDown(cnpj,
                      [janela, consulta](QObject *s, int &k, Qt::KeyboardModifiers m)
                      {
                          if (k == Qt::Key_F2)
                          {
                              k = 0;
                              return consulta->click();
                          }
                          janela->keydown(s, k, m);
                      });
    QObject::connect(consulta, &QToolButton::clicked, janela,
                     [janela, &meios, cnpj, razao]
                     {
                         razao->clear();
                         finance::titulos::escolheFornecedor(janela, meios, cnpj, razao);
                     });
}
} // namespace finance::recebimentos
