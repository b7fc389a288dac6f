#include "finance/bancos/Movimentos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/dados/ChequesSql.h"
#include "platform/ui/Dialogs.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/despesas/frm_ConsRec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace extrato
{
void preencheLojas(QComboBox *lista, const SessaoUsuario &sessao, QString &pLoja)
{
    const QStringList &lojasRede = sessao.lojasRede;
    const QSignalBlocker calado(lista);
    lista->clear();
    for (int i = 1; i < lojasRede.size(); ++i)
        lista->addItem(lojasRede[i]);
    lista->setCurrentIndex(-1);
    pLoja.clear();
    if (lista->count() == 1)
    {
        lista->setCurrentIndex(0);
        pLoja = lista->currentText().left(2);
    }
}

bool checaLoja(TFormBase *janela, QComboBox *lista, QString &pLoja)
{
    pLoja = lista->currentText().left(2);
    if (janela->meios().acessos.ChecaUsuLoja(pLoja))
        return true;
    janela->Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja,
                     QStringLiteral("Seleção de Loja"));
    {
        const QSignalBlocker calado(lista);
        lista->setCurrentIndex(-1);
    }
    pLoja.clear();
    if (lista->isVisible())
        lista->showPopup();
    return false;
}

int numeroLoja(const QString &entrada)
{
    return TFormBase::So_Numeros(entrada.left(2)).toInt();
}

QString dataDigitadaInvertida(const QString &texto)
{
    const std::optional<QDate> data = leDataCampo(texto.trimmed());
    return data && data->isValid() ? TFuncGerais::Dat_Car(*data) : QString();
}

std::optional<QString> textoCategoria(TFormBase *janela, Plano plano, const QString &id, const QString &local,
                                      bool *falhou)
{
    return textoCategoria(janela, plano, id, janelas::Falha{.local = local}, falhou);
}

std::optional<QString> textoCategoria(TFormBase *janela, Plano plano, const QString &id, const janelas::Falha &falha,
                                      bool *falhou)
{
    std::optional<QString> texto;
    const bool ok = janelas::passoBanco(janela, falha,
                                        [&]
                                        {
                                            if (janelas::conecta(janela))
                                                texto =
                                                    ExtratoSql(janela->meios().banco.conexao()).categoria(plano, id);
                                        });
    if (falhou)
        *falhou = !ok;
    return texto;
}

void ligaValorData(TFormBase *janela, QLineEdit *valor, QLineEdit *data)
{
    janela->OnKeyPress(valor, &TFormBase::SoNumerosDecimais);
    janela->OnExit(data, &TFormBase::Datas);
    janela->OnKeyPress(data,
                       [janela, data](QObject *s, QChar &k)
                       {
                           if (k == QChar(13))
                           {
                               const QString f = TFuncGerais::Verifica_FormataData(data->text());
                               if (!f.isEmpty())
                                   data->setText(f);
                               return;
                           }
                           janela->SoNumeros(s, k);
                       });
}

void ligaCategoria(TFormBase *janela, QLineEdit *categoria, const std::function<void()> &enter,
                   const std::function<void()> &picker)
{
    janela->OnKeyPress(categoria,
                       [enter](QObject *, QChar &k)
                       {
                           if (k == QChar(13))
                               enter();
                       });
    janela->OnKeyDown(categoria,
                      [janela, picker](QObject *s, int &k, Qt::KeyboardModifiers m)
                      {
                          if (k == Qt::Key_F2)
                          {
                              k = 0;
                              picker();
                              return;
                          }
                          janela->keydown(s, k, m);
                      });
}

bool preencheContas(TFormBase *janela, QComboBox *lista, const QString &local)
{
    QStringList contas;
    const bool ok = janelas::passoBanco(janela, {.local = local},
                                        [&]
                                        {
                                            if (janelas::conecta(janela))
                                                contas = ChequesSql(janela->meios().banco.conexao()).contas();
                                        });
    lista->clear();
    lista->addItems(contas);
    lista->setCurrentIndex(-1);
    return ok;
}

void escolheCategoria(TFormBase *janela, Plano plano, QLineEdit *categoria, QLineEdit *descricao)
{
    const auto conta = consulta::mostra(plano == Plano::Receitas
                                            ? static_cast<TfrmConsDesp *>(new TfrmConsRec(janela, janela->meios()))
                                            : new TfrmConsDesp(janela, janela->meios()));
    if (!conta)
        return;
    categoria->setText(conta->categoria);
    descricao->setText(conta->descricao);
    categoria->setFocus();
}
} // namespace extrato
