# Filled in while this area grows.
