// The URL-loading classes, and the session delegates named after their protocols.
using System;

using ObjCRuntime;

namespace Foundation {
	[Register ("NSCachedURLResponse")]
	public class NSCachedUrlResponse : NSObject {
		protected internal NSCachedUrlResponse (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLResponse")]
	public class NSUrlResponse : NSObject {
		protected internal NSUrlResponse (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSHTTPURLResponse")]
	public class NSHttpUrlResponse : NSUrlResponse {
		protected internal NSHttpUrlResponse (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLAuthenticationChallenge")]
	public class NSUrlAuthenticationChallenge : NSObject {
		protected internal NSUrlAuthenticationChallenge (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSession")]
	public class NSUrlSession : NSObject {
		protected internal NSUrlSession (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionConfiguration")]
	public class NSUrlSessionConfiguration : NSObject {
		protected internal NSUrlSessionConfiguration (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionDelegate")]
	public class NSUrlSessionDelegate : NSObject {
		protected internal NSUrlSessionDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionTaskDelegate")]
	public class NSUrlSessionTaskDelegate : NSObject {
		protected internal NSUrlSessionTaskDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionDataDelegate")]
	public class NSUrlSessionDataDelegate : NSObject {
		protected internal NSUrlSessionDataDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionTask")]
	public class NSUrlSessionTask : NSObject {
		protected internal NSUrlSessionTask (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionDataTask")]
	public class NSUrlSessionDataTask : NSUrlSessionTask {
		protected internal NSUrlSessionDataTask (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionDownloadTask")]
	public class NSUrlSessionDownloadTask : NSUrlSessionTask {
		protected internal NSUrlSessionDownloadTask (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionStreamTask")]
	public class NSUrlSessionStreamTask : NSUrlSessionTask {
		protected internal NSUrlSessionStreamTask (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLSessionTaskMetrics")]
	public class NSUrlSessionTaskMetrics : NSObject {
		protected internal NSUrlSessionTaskMetrics (IntPtr handle) : base (handle)
		{
		}
	}
}
