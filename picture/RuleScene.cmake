# What the two rule scene controls share: the rule item list and its titles,
# the drawing tool, the flip of drawn points and the rule records; the result
# table, block and overlay bases and the value texts the live and the picture
# result views build on.
target_sources(calidra_rulekit PRIVATE
  ${PROJECT_SOURCE_DIR}/picture/RuleItemList.cpp
  ${PROJECT_SOURCE_DIR}/picture/RuleDrawTool.cpp
  ${PROJECT_SOURCE_DIR}/picture/RuleFlip.cpp
  ${PROJECT_SOURCE_DIR}/picture/RuleRecordBuilder.cpp
  ${PROJECT_SOURCE_DIR}/picture/TemperValueText.cpp
  ${PROJECT_SOURCE_DIR}/picture/TextMap.cpp
  ${PROJECT_SOURCE_DIR}/picture/RuleResultTable.cpp
  ${PROJECT_SOURCE_DIR}/picture/RuleResultBlock.cpp
  ${PROJECT_SOURCE_DIR}/picture/RuleResultOverlay.cpp)
