/*
 * Turns the answer about a similar product into fields that the inclusion windows can load.
 * leSimilar fetches the answer, aceitaOferta asks whether to use it, and registroSimilar cuts out
 * its first record, which campoSimilar and posicoesInteiras then read. Fields are addressed by
 * number, so the split and its callers must agree on the numbering. The functions keep no state
 * between calls.
 */
#include "catalog/inclusao/Similar.h"

#include "catalog/inclusao/CamposProduto.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "registries/janelas/Consulta.h"

namespace inclusao
{
QStringList registroSimilar(const QString &retProduto)
{
    // Without a " * " indexOf gives -1, raised to 0 here, so an unterminated text counts as
    // holding no record.
    const QString primeiro = retProduto.left(qMax(0, int(retProduto.indexOf(QLatin1String(" * ")))));
    if (primeiro.trimmed().isEmpty())
        return {};
    // The added leading "|" puts an empty entry at index 0: "A | B" becomes "", "A", "B", "", so
    // field 1 is "A".
    QStringList f = (u'|' + primeiro + u'|').split(u'|');
    for (QString &c : f)
        c = c.trimmed();
    return f;
}

QString campoSimilar(const QStringList &registro, int n)
{
    return registro.value(n);
}

bool posicoesInteiras(const QStringList &registro, std::initializer_list<int> campos)
{
    for (int n : campos)
    {
        // An absent field reads as empty too, so a short record passes.
        bool inteiro = registro.value(n).isEmpty();
        if (!inteiro)
            registro.value(n).toInt(&inteiro);
        if (!inteiro)
            return false;
    }
    return true;
}

QString ultimaParte(const QString &campo)
{
    return campo.mid(campo.lastIndexOf(u'-') + 1);
}

QString complementoSimilar(const QString &descricao, const QStringList &unidades)
{
    QString resto = descricao;
    bool achou = false;
    for (const QString &u : unidades)
    {
        // For a list entry "X-KG-1" the second part is sought as " KG "; the blanks keep it from
        // matching inside a word.
        const QString sigla = u' ' + u.section(u'-', 1, 1) + u' ';
        const int onde = resto.indexOf(sigla);
        if (onde < 0)
            continue;
        resto = resto.mid(onde + sigla.size());
        achou = true;
    }
    return achou ? resto : QString();
}

std::optional<Similar> leSimilar(janelas::Banco &banco, const QString &familia, qint64 codigo)
{
    try
    {
        if (!banco.conexao().connected())
            banco.Conecta();
        // A product id takes precedence: the family is then sent empty.
        return InclusaoSql(banco.conexao()).similar(codigo ? QString() : familia, codigo);
    }
    catch (const db::DbError &)
    {
        ui::showMessage(QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"));
        banco.Desconecta();
        return std::nullopt;
    }
}

bool aceitaOferta(TFormBase &janela, const Similar &s, bool oferta, QPushButton *busca)
{
    if (!oferta || s.retProduto.trimmed().isEmpty())
        return true;
    if (janela.Confirma(QStringLiteral("Existem produtos similares ao que está sendo cadastrado.\r    "
                                       "Deseja carregar as informações destes produtos?")))
    {
        busca->setEnabled(false);
        return true;
    }
    // Declining does not disable the button that this hint sends the user to.
    janela.Mensagem(QStringLiteral("Caso deseje importar dados similares, clique em \"Buscar similaridades\"\r       "
                                   "ou preencha manualmente as informações requeridas."),
                    QStringLiteral("Inclusão de produtos"));
    return false;
}

qint64 escolheProduto(TFormBase *dono, const janelas::Meios &meios)
{
    return consulta::abrePorNome<consulta::ProdutoConsultado>(QStringLiteral("TfrmConsProd"), dono, meios)
        .linha.value_or(consulta::ProdutoConsultado{})
        .id;
}

void similarInvalido(TFormBase &janela)
{
    janela.Mensagem(QStringLiteral("Produto similar com dados inválidos: nada foi carregado"),
                    QStringLiteral("Inclusão de produtos"));
}

QStringList ultimoRegistro(const QString &texto)
{
    const QList<QStringList> r = campos::registros(texto);
    return r.isEmpty() ? QStringList() : r.last();
}
} // namespace inclusao
