namespace Kestavo {
	// What the local-only policy answers for one request, and why.
	public sealed class PolicyDecision {
		public bool Use { get; }
		public string Reason { get; }

		PolicyDecision (bool use, string reason)
		{
			Use = use;
			Reason = reason;
		}

		public static PolicyDecision Used (string reason)
		{
			return new PolicyDecision (true, reason);
		}

		public static PolicyDecision Ignored (string reason)
		{
			return new PolicyDecision (false, reason);
		}

		public string Action => Use ? "use" : "ignore";

		public override string ToString ()
		{
			return Action + " (" + Reason + ")";
		}
	}
}
