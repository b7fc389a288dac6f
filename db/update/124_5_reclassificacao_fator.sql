-- The cost factor of a reclassification item is a multiplier of the base's unit value. A base whose factors add
-- up to 100 was typed as shares of the base's cost in %, as the registry once checked them: each becomes the
-- multiplier that gives the same share (share over participation). Other bases keep their factors.
UPDATE reclassificacao r
   SET indice_custo = round(r.indice_custo / r.participacao, 4)
 WHERE r.participacao > 0
   AND r.id_base IN (SELECT id_base FROM reclassificacao GROUP BY id_base
                      HAVING sum(indice_custo) BETWEEN 99.99 AND 100.01);
