# Filled in while this area grows; folded into StageBoxCore when it lands.
